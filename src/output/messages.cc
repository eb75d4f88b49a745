#include "output/messages.h"

#include "platform/console.h"
#include "vars/settings.h"

void PrintError(const std::string& message) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kErrorColor));
  console.WriteLine(message);
}

void PrintRunFailure(const std::string& message) {
  PrintError(message);
  TheConsole().ReportFailedRun(message);
}
