// QEL Math: parses the command line, picks the console and hands over.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/plain_console.h"
#include "platform/program.h"
#include "platform/terminal_console.h"
#include "shell/startup.h"
#include "version.h"

namespace {

void PrintUsage() {
  std::printf(
      "Usage: qelmath [--plain] [SCRIPT]\n"
      "\n"
      "An interactive calculator that shows every step of an evaluation.\n"
      "With SCRIPT, runs that script file instead of the prompt.\n"
      "\n"
      "  --plain     read lines from standard input, write to standard output\n"
      "              (the default when either is not a terminal)\n"
      "  --help      show this text\n"
      "  --version   show the version\n");
}

void RealPause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

int main(int argc, char** argv) {
  bool plain = false;
  std::optional<std::string> scriptName;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--help") {
      PrintUsage();
      return 0;
    }
    if (argument == "--version") {
      std::printf("QEL Math, version %s\n", kVersionText);
      return 0;
    }
    if (argument == "--plain") {
      plain = true;
    } else if (!scriptName) {
      scriptName = Utf8ToCp437(argument);  // further arguments are ignored
    }
  }

  std::unique_ptr<ScreenModel> terminal;
  if (!plain && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    terminal = StartTerminal();
    if (!terminal) std::fprintf(stderr, "QEL Math: this terminal cannot show 80x25 characters; running in plain mode.\n");
  }
  // Nothing else reads standard input or writes standard output through C
  // stdio while the plain console works: unsynchronised, the streams buffer
  // by blocks instead of passing every write on to stdio.
  std::ios::sync_with_stdio(false);
  PlainConsole plainConsole(std::cin, std::cout, RealPause);
  SetConsole(terminal ? static_cast<Console*>(terminal.get()) : &plainConsole);
  // Ending through EndProgram restores the terminal.
  EndProgram(RunProgram(scriptName));
}
