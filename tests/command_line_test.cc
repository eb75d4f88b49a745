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

// Runs the program with `arguments` (shell words) and no terminal. Its
// standard output goes to `outputTo`, or, when that is empty, is read
// together with its standard error.
ProgramRun RunProgramWith(const std::string& arguments, const std::string& input = "/dev/null",
                          const std::string& outputTo = "") {
  ProgramRun run;
  std::string command = std::string(QEL_BINARY) + " " + arguments + " <" + input + " 2>&1" +
                        (outputTo.empty() ? "" : " >" + outputTo);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

TEST(CommandLine, ShortAndLongFormsOfHelpAndVersion) {
  for (const char* option : {"-h", "--help"}) {
    ProgramRun run = RunProgramWith(option);
    EXPECT_EQ(run.status, 0) << option;
    EXPECT_TRUE(run.output.starts_with("Usage: qelmath [--plain] [SCRIPT]\n")) << run.output;
    EXPECT_NE(run.output.find("  -e EXPR "), std::string::npos) << run.output;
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
  EXPECT_EQ(run.status, 0);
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
      {"--foo", "unknown option '--foo'"},
      {"-x 1+1", "unknown option '-x'"},
      {"-e", "option '-e' needs an expression"},
      {"-e 1 script.qel", "a script and -e cannot go together"},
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
