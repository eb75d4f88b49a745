#include "platform/program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"

namespace {
std::function<void()> endHook;
std::function<void(int)> exitHandler;
bool runFailed = false;
}  // namespace

void SetEndHook(std::function<void()> hook) { endHook = std::move(hook); }

void SetExitHandler(std::function<void(int)> handler) { exitHandler = std::move(handler); }

namespace {

// The hook runs once, even when ending is asked for again while it runs.
void RunEndHook() {
  if (!endHook) return;
  auto hook = std::move(endHook);
  endHook = nullptr;
  hook();
}

}  // namespace

void EndProgram(int status) {
  RunEndHook();
  if (exitHandler) exitHandler(status);
  std::fflush(stdout);
  std::exit(status);
}

void EndProgramWithReport(const std::string& report, int status) {
  // The terminal comes back first, so that the report lands on a clean screen.
  RunEndHook();
  ReportOnStandardError(report);
  EndProgram(status);
}

void ReportOnStandardError(const std::string& report) {
  std::fprintf(stderr, "%s\n", Cp437ToUtf8(report).c_str());
}

void FailRun() { runFailed = true; }

int RunStatus() { return runFailed ? 1 : 0; }

void ResetRunStatus() { runFailed = false; }

void FatalError(const std::string& operation, int errorCode) {
  EndProgramWithReport("QEL Math: " + operation + " failed (error " + std::to_string(errorCode) + ": " +
                           std::strerror(errorCode) + ")",
                       1);
}
