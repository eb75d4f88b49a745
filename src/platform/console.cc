#include "platform/console.h"

#include <cassert>

namespace {
Console* current = nullptr;
}

Console& TheConsole() {
  assert(current != nullptr);
  return *current;
}

void SetConsole(Console* console) { current = console; }

namespace {

// Out of line, so that a look that finds nothing costs a few instructions.
[[gnu::noinline, gnu::cold]] bool Interrupt(std::string& error) {
  error = kInterruptedMessage;
  return true;
}

}  // namespace

// Pure computations may run before any console is installed (in tests).
bool CheckForInterrupt(std::string& error) {
  if (current == nullptr) return false;
  current->KeyPressed();
  return current->Interrupted() && Interrupt(error);
}
