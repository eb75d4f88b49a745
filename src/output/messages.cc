#include "output/messages.h"

#include "platform/console.h"
#include "platform/program.h"
#include "vars/settings.h"

namespace {
bool errorLinesFailRun = false;
}  // namespace

void PrintError(const std::string& message) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kErrorColor));
  console.WriteLine(message);
  if (errorLinesFailRun) FailRun();
}

void PrintHint(const std::string& hint) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kMessageColor));
  console.WriteAside(hint);
}

void FailRunOnErrorLines() { errorLinesFailRun = true; }
