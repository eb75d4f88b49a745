#include "platform/program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
std::function<void()> endHook;
std::function<void(int)> exitHandler;
}

void SetEndHook(std::function<void()> hook) { endHook = std::move(hook); }

void SetExitHandler(std::function<void(int)> handler) { exitHandler = std::move(handler); }

void EndProgram(int status) {
  if (endHook) {
    auto hook = std::move(endHook);
    endHook = nullptr;
    hook();
  }
  if (exitHandler) exitHandler(status);
  std::fflush(stdout);
  std::exit(status);
}

void FatalError(const std::string& operation, int errorCode) {
  if (endHook) {
    auto hook = std::move(endHook);
    endHook = nullptr;
    hook();
  }
  std::fprintf(stderr, "QEL Math: %s failed (error %d: %s)\n", operation.c_str(), errorCode,
               std::strerror(errorCode));
  EndProgram(1);
}
