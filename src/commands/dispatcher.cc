#include "commands/dispatcher.h"

#include <array>
#include <string_view>

#include "commands/file_commands.h"
#include "commands/help.h"
#include "commands/script.h"
#include "commands/set_command.h"
#include "commands/settings_commands.h"
#include "platform/console.h"
#include "vars/settings.h"
#include "text/text_helpers.h"

namespace {

enum class FormKind {
  kWord,            // the line is the word
  kWordOrArgument,  // the word, or the word, a space and an argument
  kArgument,        // only the word, a space and an argument
  kFirstFour,       // the line begins with the word, whatever follows
};

struct CommandForm {
  std::string_view word;
  FormKind kind;
};

// The order of testing. No two forms match the same line, so the first match
// is the only one.
constexpr std::array<CommandForm, 14> kForms = {{
    {"QUIT", FormKind::kWord},
    {"EXIT", FormKind::kWord},
    {"DEC", FormKind::kWordOrArgument},
    {"COLOR", FormKind::kWordOrArgument},
    {"DELAY", FormKind::kWordOrArgument},
    {"EXT", FormKind::kWordOrArgument},
    {"SET", FormKind::kWordOrArgument},
    {"REWRITE", FormKind::kWord},
    {"FILE", FormKind::kWordOrArgument},
    {"WRITE", FormKind::kWordOrArgument},
    {"CLS", FormKind::kWord},
    {"RESULTONLY", FormKind::kWordOrArgument},
    {"EXEC", FormKind::kArgument},
    {"HELP", FormKind::kFirstFour},
}};

// Where the argument starts in the normalised line (its length for a bare
// form); npos when the form does not match.
std::size_t MatchForm(const CommandForm& form, const std::string& line) {
  constexpr std::size_t kNoMatch = std::string::npos;
  bool bare = line == form.word;
  bool withArgument = line.size() > form.word.size() && line.starts_with(form.word) &&
                      line[form.word.size()] == ' ';
  switch (form.kind) {
    case FormKind::kWord:
      return bare ? line.size() : kNoMatch;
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

// The scripts' limit on a file name, as for a name given at start-up.
constexpr std::size_t kMaxScriptName = 255;

// The argument as typed is wanted only by the commands that name files, so
// it is copied only for them.
CommandResult RunBranch(std::string_view word, const std::string& argument,
                        std::string_view typedArgument, PendingMessage& pending) {
  if (word == "QUIT" || word == "EXIT") return CommandResult::Quit;
  if (word == "EXEC") return RunScript(std::string(typedArgument.substr(0, kMaxScriptName)));
  if (word == "SET") {
    RunSetCommand(argument, pending);
  } else if (word == "REWRITE") {
    RunRewriteCommand();
  } else if (word == "FILE") {
    RunFileCommand(argument, std::string(typedArgument));
  } else if (word == "WRITE") {
    RunWriteCommand(argument, std::string(typedArgument));
  } else if (word == "HELP") {
    ShowHelp(argument);
  } else {
    RunSettingsCommand(std::string(word), argument, pending);
  }
  return CommandResult::Handled;
}

void PrintPending(const PendingMessage& pending) {
  if (pending.text.empty() || settings.quiet) return;
  Console& console = TheConsole();
  console.SetTextColor(pending.color);
  console.WriteLine(pending.text);
  console.WriteLine();
}

}  // namespace

void SetMessage(PendingMessage& pending, std::string text) {
  pending = {std::move(text), ColorOf(kMessageColor)};
}

void SetError(PendingMessage& pending, std::string text) {
  pending = {std::move(text), ColorOf(kErrorColor)};
}

namespace {

// `typed` trimmed at both ends; `normalised` is its upper-case form.
CommandResult DispatchTrimmed(const std::string& typed, const std::string& normalised) {
  CommandResult result = CommandResult::NotACommand;
  PendingMessage pending{"", ColorOf(kMessageColor)};
  for (const CommandForm& form : kForms) {
    // Every form begins with its word, so its first letter rules most out.
    if (normalised.empty() || normalised[0] != form.word[0]) continue;
    std::size_t start = MatchForm(form, normalised);
    if (start == std::string::npos) continue;
    result = RunBranch(form.word, normalised.substr(start), std::string_view(typed).substr(start), pending);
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
