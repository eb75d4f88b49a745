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
void CheckForInterrupt() {
  if (current != nullptr) current->KeyPressed();
}
