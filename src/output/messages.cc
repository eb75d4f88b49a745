/*
 * Error text gets the running script's place before each of its lines, then goes to the console in
 * the error colour. The places form a stack linked through the objects themselves: a constructor
 * saves the current place and the destructor restores it, so they must end in reverse order of
 * creation. Hints take no place and leave the run's status alone.
 */
#include "output/messages.h"

#include "platform/console.h"
#include "platform/program.h"
#include "vars/settings.h"

namespace {

bool errorLinesFailRun = false;
// The innermost running script's place; nullptr at the prompt.
const ScriptErrorPlace* currentPlace = nullptr;

// The message as it is shown: every line of it with the place before it.
std::string ShownError(const std::string& message) {
  if (currentPlace == nullptr) return message;
  const std::string prefix = currentPlace->Prefix();
  std::string shown = prefix;
  std::size_t from = 0;
  // With the prefix "A:3: ", "x\r\ny" becomes "A:3: x\r\nA:3: y"; a message without CR LF skips
  // the loop.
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
  if (errorLinesFailRun) FailRun();
}

}  // namespace

void PrintError(const std::string& message) { WriteError(ShownError(message)); }

void PrintRunFailure(const std::string& message) {
  const std::string shown = ShownError(message);
  WriteError(shown);
  TheConsole().ReportFailedRun(shown);
}

void PrintHint(const std::string& hint) {
  Console& console = TheConsole();
  console.SetTextColor(ColorOf(kMessageColor));
  console.WriteAside(hint);
}

void FailRunOnErrorLines() { errorLinesFailRun = true; }

// `name` is held by reference, so the string must outlive this object.
ScriptErrorPlace::ScriptErrorPlace(const std::string& name) : name_(name), outer_(currentPlace) {
  currentPlace = this;
}

ScriptErrorPlace::~ScriptErrorPlace() { currentPlace = outer_; }

std::string ScriptErrorPlace::Prefix() const { return name_ + ":" + std::to_string(line_) + ": "; }
