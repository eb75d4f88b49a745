#include "commands/dispatcher.h"

#include <string_view>

#include "commands/command_table.h"
#include "output/messages.h"
#include "platform/console.h"
#include "text/text_helpers.h"
#include "vars/settings.h"

namespace {

// Where the argument starts in the normalised line (its length for a bare
// form); npos when the form does not match.
std::size_t MatchForm(const CommandEntry& form, const std::string& line) {
  constexpr std::size_t kNoMatch = std::string::npos;
  bool bare = line == form.word;
  bool withArgument =
      line.size() > form.word.size() && line.starts_with(form.word) && line[form.word.size()] == ' ';
  switch (form.form) {
    case FormKind::kWord: return bare ? line.size() : kNoMatch;
    case FormKind::kWordOrArgument:
      if (bare) return line.size();
      return withArgument ? line.find_first_not_of(' ', form.word.size() + 1) : kNoMatch;
    case FormKind::kArgument:
      return withArgument ? line.find_first_not_of(' ', form.word.size() + 1) : kNoMatch;
    case FormKind::kFirstFour: {
      if (!line.starts_with(form.word)) return kNoMatch;
      std::size_t start = line.find_first_not_of(' ', form.word.size());
      return start == std::string::npos ? line.size() : start;
    }
  }
  return kNoMatch;
}

// While quiet is on, a script runs: of its messages, only the errors show,
// as error lines.
void PrintPending(const PendingMessage& pending) {
  if (pending.text.empty()) return;
  if (settings.quiet) {
    if (pending.isError) PrintError(pending.text);
    return;
  }
  Console& console = TheConsole();
  if (pending.isError) {
    PrintError(pending.text);
  } else {
    console.SetTextColor(pending.color);
    console.WriteLine(pending.text);
  }
  console.WriteLine();
}

// `typed` trimmed at both ends; `normalised` is its upper-case form.
CommandResult DispatchTrimmed(const std::string& typed, const std::string& normalised) {
  CommandResult result = CommandResult::NotACommand;
  PendingMessage pending{"", ColorOf(kMessageColor)};
  for (const CommandEntry& command : Commands()) {
    // Every form begins with its word, so its first letter rules most out.
    if (normalised.empty() || normalised[0] != command.word[0]) continue;
    std::size_t start = MatchForm(command, normalised);
    if (start == std::string::npos) continue;
    const std::string argument = normalised.substr(start);
    result = command.run(
        {command.word, argument, std::string_view(typed).substr(start), pending, kDispatchRunner});
    break;
  }
  PrintPending(pending);
  return result;
}

}  // namespace

CommandResult DispatchCommand(std::string line) { return DispatchCommand(line, UpperCaseText(line)); }

CommandResult DispatchCommand(const std::string& line, const std::string& upper) {
  // Most lines come trimmed already; only one with a space at an end is
  // copied. Upper-casing keeps lengths, so the typed line trimmed the same
  // way holds every argument at the same place, in the case in which it was
  // typed.
  bool trimmed = line.empty() || (line.front() != ' ' && line.back() != ' ');
  if (!trimmed) {
    std::string typed = line;
    std::string normalised = upper;
    StripSpaces(typed, 6);
    StripSpaces(normalised, 6);
    return DispatchTrimmed(typed, normalised);
  }
  return DispatchTrimmed(line, upper);
}

void DispatchSetAssignment(const SetAssignment& assignment) {
  PendingMessage pending{"", ColorOf(kMessageColor)};
  RunSetAssignment(assignment, pending);
  PrintPending(pending);
}
