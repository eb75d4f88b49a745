// QEL Math: parses the command line, picks the console and hands over.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/messages.h"
#include "platform/byte_streams.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/plain_console.h"
#include "platform/program.h"
#include "platform/signals.h"
#include "platform/terminal_console.h"
#include "shell/startup.h"
#include "version.h"

namespace {

// Exit status for a command line that cannot be used; help and version end with 0 instead.
constexpr int kUsageStatus = 2;

constexpr char kUsage[] = "Usage: qelmath [--plain] [--] [SCRIPT]\n       qelmath -e EXPR [-e EXPR]...\n";

constexpr char kHelp[] =
    "\n"
    "An interactive calculator that shows every step of an evaluation.\n"
    "With SCRIPT, runs that script file instead of the prompt.\n"
    "\n"
    "  --plain        read lines from standard input, write to standard output\n"
    "                 (the default when either is not a terminal)\n"
    "  -e EXPR        evaluate EXPR in plain mode and exit; repeat for more lines\n"
    "  -h, --help     show this text\n"
    "  -V, --version  show the version\n"
    "  --             end the options: SCRIPT may then begin with '-'\n";

// The text of --help or --version, then the end; a failed write of it
// (a full disk, a closed pipe) ends with a report and status 1 instead.
[[noreturn]] void ShowAndEnd(const std::string& text) {
  std::unique_ptr<ByteOutput> out = StandardOutput();
  out->Write(text.data(), text.size());
  if (!out->Flush()) FatalError("write to standard output", errno);
  std::exit(0);
}

// Being [[noreturn]], it lets ParseCommandLine carry on after a check as if the check had passed.
[[noreturn]] void UsageError(const std::string& problem) {
  std::fprintf(stderr, "qelmath: %s\n%sTry 'qelmath --help' for more information.\n", problem.c_str(),
               kUsage);
  std::exit(kUsageStatus);
}

struct CommandLine {
  bool plain = false;
  std::optional<std::string> scriptName;  // UTF-8, as typed
  std::vector<std::string> expressions;   // the lines of -e
};

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
      if (line.scriptName) UsageError("extra operand '" + argument + "'");
      line.scriptName = argument;
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      ShowAndEnd(std::string(kUsage) + kHelp);
    } else if (argument == "-V" || argument == "--version") {
      ShowAndEnd(std::string("QEL Math, version ") + kVersionText + "\n");
    } else if (argument == "--plain") {
      line.plain = true;
    } else if (argument == "-e") {
      if (++i == argc) UsageError("option '-e' needs an expression");
      line.expressions.push_back(argv[i]);
    } else {
      UsageError("unknown option '" + argument + "'");
    }
  }
  if (line.scriptName && !line.expressions.empty()) UsageError("a script and -e cannot go together");
  return line;
}

// A stop signal cuts the pause short.
void RealPause(int milliseconds) { WaitUnlessStopped(-1, milliseconds); }

// The lines of -e, fed to the plain console as if piped in.
std::string ExpressionInput(const std::vector<std::string>& expressions) {
  // Each expression becomes a line of its own: "1+2" and "3*4" give "1+2\n3*4\n".
  std::string input;
  for (const std::string& expression : expressions) input += expression + "\n";
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine commandLine = ParseCommandLine(argc, argv);
  std::optional<std::string> scriptName;
  if (commandLine.scriptName) scriptName = Utf8ToCp437(*commandLine.scriptName);
  bool plain = commandLine.plain || !commandLine.expressions.empty();

  std::unique_ptr<ScreenModel> terminal;
  if (!plain && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    std::string whyNot;
    terminal = StartTerminal(whyNot);
    if (!terminal) std::fprintf(stderr, "QEL Math: %s; plain mode.\n", whyNot.c_str());
  }
  std::unique_ptr<ByteInput> input =
      commandLine.expressions.empty() ? StandardInput() : TextInput(ExpressionInput(commandLine.expressions));
  PlainConsole plainConsole(std::move(input), StandardOutput(), RealPause);
  plainConsole.SetAsideOutput(StandardError());
  SetConsole(terminal ? static_cast<Console*>(terminal.get()) : &plainConsole);
  if (!terminal) CatchStopSignals();
  IgnoreFileSizeSignal();
  if (terminal) {
    std::string whyNone;
    std::string historyPath = HistoryFilePath(whyNone);
    KeepHistoryIn(historyPath, whyNone);
  }
  WantColors(ColorsWanted());
  if (!commandLine.expressions.empty()) FailRunOnErrorLines();
  const int status = RunProgram(scriptName);
  // The last answers may still wait in the buffer (after QUIT, or a script's
  // end): a failure to write them must show as well.
  if (!terminal) plainConsole.FlushOutput();
  // Ending through EndProgram restores the terminal.
  EndProgram(status);
}
