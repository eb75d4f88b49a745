/*
 * Carries out the commands that show or change a setting. RunSettingsCommand matches the word
 * exactly, in upper case, and picks the handler, which reads or writes the shared `settings` and
 * leaves its reply in `pending`; CLS acts on the console alone. A refused argument leaves the
 * setting as it was and puts an error in `pending`.
 */
#include "commands/settings_commands.h"

#include <algorithm>

#include "platform/console.h"
#include "vars/settings.h"

namespace {

// The largest value std::int16_t holds, so the casts that store DEC and DELAY lose nothing.
constexpr int kMaxNumberArgument = 32767;
constexpr int kDelayOnMs = 700;

std::string InvalidArgument(const std::string& word) { return "Error: Invalid argument for " + word + "."; }

std::string OnOff(bool on) { return on ? "ON." : "OFF."; }

// -1 for a character that is no digit in any base.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Letters give 10 to 15 whatever the base; ReadNumberArgument refuses those its base does not
  // have.
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// COLOR, EXPLAIN, EXT and RESULTONLY: a flag shown by the bare word and switched by
// ON or OFF. The status line and the confirmation may differ in wording and
// colour.
struct SwitchCommand {
  // Refers to the member of `settings` itself, so that switching it changes the setting and not a
  // copy.
  bool& flag;
  std::string statusText;
  int statusColor;
  std::string confirmationText;
};

void RunSwitchCommand(const SwitchCommand& command, const std::string& word, const std::string& argument,
                      PendingMessage& pending) {
  if (argument.empty()) {
    pending = {command.statusText + OnOff(command.flag), command.statusColor};
  } else if (argument == "ON" || argument == "OFF") {
    command.flag = argument == "ON";
    SetMessage(pending, command.confirmationText + OnOff(command.flag));
  } else {
    SetError(pending, InvalidArgument(word));
  }
}

void RunDecCommand(const std::string& argument, PendingMessage& pending) {
  if (argument.empty()) {
    SetMessage(pending, "Current decimals to show: " + std::to_string(settings.decimals) + ".");
    return;
  }
  int value = 0;
  if (!ReadNumberArgument(argument, value)) {
    SetError(pending, InvalidArgument("DEC"));
    return;
  }
  settings.decimals = static_cast<std::int16_t>(value);
  SetMessage(pending, "Current decimals to show are now " + std::to_string(value) + ".");
}

void RunDelayCommand(const std::string& argument, PendingMessage& pending) {
  // Starting from the present delay lets the bare form pass every branch below, store the same
  // value again and report it.
  int value = settings.delayMs;
  if (argument == "OFF") {
    value = 0;
  } else if (argument == "ON") {
    value = kDelayOnMs;
  } else if (!argument.empty() && !ReadNumberArgument(argument, value)) {
    SetError(pending, InvalidArgument("DELAY"));
    return;
  }
  settings.delayMs = static_cast<std::int16_t>(value);
  SetMessage(pending,
             std::string("Delay is ") + (value == 0 ? "OFF (" : "ON (") + std::to_string(value) + " ms).");
}

}  // namespace

// Reads blanks, one sign, a base prefix, then digits to the very end, so "+$1F" gives 31 but
// "$+1F" fails. `value` is written only on success.
bool ReadNumberArgument(const std::string& argument, int& value) {
  std::size_t i = argument.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  bool negative = argument[i] == '-';
  if (argument[i] == '+' || argument[i] == '-') ++i;
  int base = 10;
  if (i < argument.size() && argument[i] == '$') {
    base = 16;
    ++i;
  } else if (i < argument.size() && argument[i] == '%') {
    base = 2;
    ++i;
  }
  if (i == argument.size()) return false;
  // Held just above the limit, so that any length of digits cannot overflow.
  int magnitude = 0;
  for (; i < argument.size(); ++i) {
    int digit = DigitValue(argument[i]);
    // A trailing blank fails here too, since only leading ones are skipped.
    if (digit < 0 || digit >= base) return false;
    // With the cap the largest intermediate is 32768 * 16 + 15 = 524303; 99999 stops at 32768 and
    // is refused after the loop.
    magnitude = std::min(magnitude * base + digit, kMaxNumberArgument + 1);
  }
  // A minus is accepted before zero alone: "-0" gives 0, "-1" fails.
  if (magnitude > kMaxNumberArgument || (negative && magnitude != 0)) return false;
  value = magnitude;
  return true;
}

bool RunSettingsCommand(const std::string& word, const std::string& argument, PendingMessage& pending) {
  if (word == "CLS") {
    TheConsole().ClearWindow();
  } else if (word == "DEC") {
    RunDecCommand(argument, pending);
  } else if (word == "DELAY") {
    RunDelayCommand(argument, pending);
  } else if (word == "COLOR") {
    RunSwitchCommand(
        {settings.exprColors, "Expression colors are ", ColorOf(kMessageColor), "Expression colors are "},
        word, argument, pending);
  } else if (word == "EXPLAIN") {
    RunSwitchCommand(
        {settings.explainSteps, "Explanations are ", ColorOf(kMessageColor), "Explanations are "}, word,
        argument, pending);
  } else if (word == "EXT") {
    RunSwitchCommand(
        {settings.extendedSyntax, "Extended Sintax is ", ColorOf(kMessageColor), "Extended sintax is "}, word,
        argument, pending);
  } else if (word == "RESULTONLY") {
    RunSwitchCommand(
        {settings.resultOnly, "Result only mode is ", ColorOf(kErrorColor), "Result only mode is "}, word,
        argument, pending);
  } else {
    return false;
  }
  // True means that the word was recognised, even when its argument was refused.
  return true;
}
