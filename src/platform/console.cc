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

// Pure computations may run before any console is installed (in tests).
bool CheckForInterrupt(std::string& error) {
  if (current == nullptr) return false;
  current->KeyPressed();
  if (!current->Interrupted()) return false;
  error = kInterruptedMessage;
  return true;
}
