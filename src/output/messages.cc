#include "output/messages.h"

#include "platform/console.h"
#include "vars/settings.h"

namespace {

// The running script's name (nullptr at the prompt) and line.
const std::string* placeName = nullptr;
std::size_t placeLine = 0;

// The message as it is shown: every line of it with the place before it.
std::string ShownError(const std::string& message) {
  if (placeName == nullptr) return message;
  const std::string prefix = *placeName + ":" + std::to_string(placeLine) + ": ";
  std::string shown = prefix;
  std::size_t from = 0;
  for (std::size_t end; (end = message.find("\r\n", from)) != std::string::npos; from = end + 2) {
    shown.append(message, from, end + 2 - from);
    shown += prefix;
  }
  shown.append(message, from);
  return shown;
}

void WriteError(const std::string& shown) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kErrorColor));
  console.WriteLine(shown);
}

}  // namespace

void PrintError(const std::string& message) { WriteError(ShownError(message)); }

void PrintRunFailure(const std::string& message) {
  const std::string shown = ShownError(message);
  WriteError(shown);
  TheConsole().ReportFailedRun(shown);
}

ScriptErrorPlace::ScriptErrorPlace(const std::string& name) : savedName_(placeName), savedLine_(placeLine) {
  placeName = &name;
  placeLine = 0;
}

ScriptErrorPlace::~ScriptErrorPlace() {
  placeName = savedName_;
  placeLine = savedLine_;
}

void ScriptErrorPlace::AtLine(std::size_t line) { placeLine = line; }
