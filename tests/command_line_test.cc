// The command line of the built program: options, usage errors, and input
// that never ends.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

struct ProgramRun {
  std::string output;  // standard output and standard error, or only the latter
  int status = -1;
};

// Runs `command` (a shell line) and no terminal. Its standard output goes
// to `outputTo`, or, when that is empty, is read together with its standard
// error.
ProgramRun RunShellLine(const std::string& command, const std::string& input, const std::string& outputTo) {
  ProgramRun run;
  std::string line = command + " <" + input + " 2>&1" + (outputTo.empty() ? "" : " >" + outputTo);
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The program run with `arguments` (shell words).
ProgramRun RunProgramWith(const std::string& arguments, const std::string& input = "/dev/null",
                          const std::string& outputTo = "") {
  return RunShellLine(std::string(QEL_BINARY) + " " + arguments, input, outputTo);
}

}  // namespace

TEST(CommandLine, ShortAndLongFormsOfHelpAndVersion) {
  for (const char* option : {"-h", "--help"}) {
    ProgramRun run = RunProgramWith(option);
    EXPECT_EQ(run.status, 0) << option;
    EXPECT_TRUE(run.output.starts_with("Usage: qelmath [--plain] [--] [SCRIPT]\n")) << run.output;
    EXPECT_NE(run.output.find("  -e EXPR "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\n  --  "), std::string::npos) << run.output;
  }
  for (const char* option : {"-V", "--version"}) {
    ProgramRun run = RunProgramWith(option);
    EXPECT_EQ(run.status, 0) << option;
    EXPECT_EQ(run.output, "QEL Math, version 0.4 alpha\n");
  }
}

// Each -e is one line, evaluated in plain mode as a piped line would be.
TEST(CommandLine, ExpressionsAreEvaluatedInOrderAndTheProgramEnds) {
  ProgramRun run = RunProgramWith("-e '2(3+4)' -e 'DEC 2' -e 'ANS/3' -e '2{'", "/dev/zero");
  EXPECT_EQ(run.status, 1);  // the last line's error
  EXPECT_EQ(run.output,
            "2(3+4)\n2*7\n14\n\nCurrent decimals to show are now 2.\n\n14/3\n4.67\n\n"
            "Error: Character \"{\" at column 2 is not accepted.\n\n");
}

TEST(CommandLine, UsageErrorsGoToStandardErrorWithStatusTwo) {
  TempDirectory directory;
  std::filesystem::create_directory("folder.qel");
  struct Case {
    std::string arguments;
    std::string problem;
  } cases[] = {
      {"--foo", "unknown option '--foo'"},       {"-x 1+1", "unknown option '-x'"},
      {"-e", "option '-e' needs an expression"}, {"-e 1 script.qel", "a script and -e cannot go together"},
      {"a.qel b.qel", "extra operand 'b.qel'"},  {"-- a.qel -b.qel", "extra operand '-b.qel'"},
  };
  for (const Case& c : cases) {
    ProgramRun run = RunProgramWith(c.arguments, "/dev/null", "/dev/null");
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_TRUE(run.output.starts_with("qelmath: " + c.problem + "\nUsage: qelmath")) << run.output;
  }
  // A folder is no script; "--" lets a name begin with a minus sign.
  ProgramRun folder = RunProgramWith("folder.qel");
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.output, "Error: Cannot open script file folder.qel (Is a directory).\n");
  std::FILE* script = std::fopen("-odd.qel", "w");
  std::fputs("ECHO \"odd\"\n", script);
  std::fclose(script);
  EXPECT_EQ(RunProgramWith("-- -odd.qel").output, "odd\n\n");
}

// Each line prints what it always does; the status tells a shell whether
// any of them ended with an error, of an evaluation or of a command.
TEST(CommandLine, TheStatusOfExpressionsTellsWhetherAnyFailed) {
  TempDirectory directory;
  directory.Write("ask.qel", "SET A=INPUT$\n");
  struct Case {
    std::string arguments;
    int status;
  } cases[] = {
      {"-e 2+3 -e 'DEC 2'", 0},
      {"-e 1/0 -e 2+3", 1},
      {"-e 2+3 -e 'SQRT(-1)'", 1},
      {"-e 'DEC x'", 1},
      {"-e 'SET Y'", 1},
      {"-e 'ECHO \"x\"'", 1},
      {"-e '2{'", 1},
      {"-e 1/0 -e QUIT", 1},
      {"-e 'SET Y=2' -e 'SET Y'", 0},
      // The end of the input ends the program from within the script.
      {"-e 1/0 -e 'EXEC ask.qel'", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(RunProgramWith(c.arguments).status, c.status) << c.arguments;
  EXPECT_EQ(RunProgramWith("-e 1/0 -e 2+3").output, "1/0\nError: Division by zero.\n\n2+3\n5\n\n");
}

// A first line "#!" lets a script be a command of its own; on any other line
// those characters are no statement.
TEST(CommandLine, AScriptRunsAsAnExecutableFile) {
  TempDirectory directory;
  directory.Write("count.qel", "#!/usr/bin/env qelmath\nSET X=0\n:TOP\nSET X+=1\nIF X<3 GOTO TOP\nECHO X\n");
  std::filesystem::permissions("count.qel", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  std::string folder = std::filesystem::path(QEL_BINARY).parent_path();
  ProgramRun run = RunShellLine("PATH=" + folder + ":$PATH ./count.qel", "/dev/null", "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "3\n\n");
  directory.Write("later.qel", "ECHO \"a\"\n#!/usr/bin/env qelmath\n");
  EXPECT_EQ(RunProgramWith("later.qel").output, "a\nlater.qel:2: Error: Variable \"USR\" undefined.\n\n");
}

// --help and --version that cannot be written end with a report, not with
// the status of success.
TEST(CommandLine, AFailedWriteOfHelpOrVersionIsReported) {
  for (const char* option : {"--help", "--version"}) {
    ProgramRun run = RunProgramWith(option, "/dev/null", "/dev/full");
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(run.output, "QEL Math: write to standard output failed (error 28: No space left on device)\n")
        << option;
  }
}

// Input without a line end is refused once, in bounded memory, and ends.
TEST(CommandLine, EndlessInputEndsWithOneError) {
  ProgramRun run = RunProgramWith("--plain", "/dev/zero");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "Error: Line of 67108864 characters; the limit is 234.\n\n");
}

// Answers to lines that came together go out together; however the program
// ends, a failure to write them ends it with a report and status 1.
TEST(CommandLine, AFailedWriteOfTheLastAnswersIsReported) {
  TempDirectory directory;
  std::FILE* lines = std::fopen("lines", "w");
  std::fputs("2+3\nQUIT\n", lines);
  std::fclose(lines);
  std::FILE* script = std::fopen("script.qel", "w");
  std::fputs("ECHO \"done\"\n", script);
  std::fclose(script);
  for (const char* arguments : {"--plain", "-e 2+3", "--plain script.qel"}) {
    ProgramRun run = RunProgramWith(arguments, "lines", "/dev/full");
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(run.output, "QEL Math: write to standard output failed (error 28: No space left on device)\n")
        << arguments;
  }
}
