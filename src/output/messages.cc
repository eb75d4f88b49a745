#include "output/messages.h"

#include "platform/console.h"
#include "vars/settings.h"

namespace {
int errorLinesShown = 0;
}  // namespace

void PrintError(const std::string& message) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kErrorColor));
  console.WriteLine(message);
  ++errorLinesShown;
}

int ErrorLinesShown() { return errorLinesShown; }
