/*
 * Ties each command word to the rule that recognises it, its help text and the handler that
 * carries it out. The dispatcher finds the entry whose form fits the line and calls its handler,
 * which passes on the parts of the call that the command's own function needs. Setting and Set
 * also pass on the pending message, which the dispatcher prints once the handler has returned.
 * QUIT, EXIT and EXEC can return something other than Handled.
 */
#include "commands/command_table.h"

#include <algorithm>
#include <array>

#include "commands/file_commands.h"
#include "commands/help.h"
#include "commands/script.h"
#include "commands/set_command.h"
#include "commands/settings_commands.h"

namespace {

// The scripts' limit on a file name, as for a name given at start-up.
constexpr std::size_t kMaxScriptName = 255;

CommandResult Quit(const CommandCall&) { return CommandResult::Quit; }

// The typed argument keeps the case of the file name, and a name over the limit is cut, not
// refused. Passing the runner on lets the script's lines come back through the dispatcher.
CommandResult Exec(const CommandCall& call) {
  return RunScript(std::string(call.typedArgument.substr(0, kMaxScriptName)), call.runner);
}

// Shared by several words, so the word goes along to tell them apart.
CommandResult Setting(const CommandCall& call) {
  RunSettingsCommand(std::string(call.word), call.argument, call.pending);
  return CommandResult::Handled;
}

CommandResult Set(const CommandCall& call) {
  RunSetCommand(call.argument, call.pending);
  return CommandResult::Handled;
}

CommandResult File(const CommandCall& call) {
  RunFileCommand(call.argument, std::string(call.typedArgument));
  return CommandResult::Handled;
}

// Both forms are needed: ON and OFF are compared in upper case, while a quoted note is taken from
// the typed text and keeps its case.
CommandResult Write(const CommandCall& call) {
  RunWriteCommand(call.argument, std::string(call.typedArgument));
  return CommandResult::Handled;
}

CommandResult Rewrite(const CommandCall&) {
  RunRewriteCommand();
  return CommandResult::Handled;
}

CommandResult Help(const CommandCall& call) {
  ShowHelp(call.argument);
  return CommandResult::Handled;
}

// The size must equal the number of rows: one row too many does not compile, and one too few
// leaves an entry with an empty word, whose first letter the dispatcher would still read.
constexpr std::array<CommandEntry, 15> kCommands = {{
    {"CLS", FormKind::kWord, true, "CLS                           - Clear the screen.", "", Setting},
    {"COLOR", FormKind::kWordOrArgument, true,
     "COLOR [ON | OFF]              - Enable / Disable expression colors.", "", Setting},
    {"DEC", FormKind::kWordOrArgument, true, "DEC [Number]                  - Set decimals to show.", "",
     Setting},
    {"DELAY", FormKind::kWordOrArgument, true,
     "DELAY [ON | OFF | Number]     - Enable / Disable / Set delay.", "", Setting},
    {"EXEC", FormKind::kArgument, true, "EXEC Filename                 - Execute a QEL MAth Script.", "",
     Exec},
    {"EXIT", FormKind::kWord, true, "EXIT                          - Exit the program.", "", Quit},
    {"EXPLAIN", FormKind::kWordOrArgument, true,
     "EXPLAIN [ON | OFF]            - Enable / Disable the reason of every step.", "", Setting},
    {"EXT", FormKind::kWordOrArgument, true,
     "EXT [ON | OFF]                - Enable / Disable extended sintax.", "", Setting},
    {"FILE", FormKind::kWordOrArgument, false,
     "FILE [[XML] Filename]         - View / Change current output file name.", "", File},
    {"HELP", FormKind::kFirstFour, true,
     "HELP [FUNCTIONS]              - Show this screen / all the supported functions.",
     "HELP FIRST | KEYS             - Show the first steps / the keys of the editor.", Help},
    {"QUIT", FormKind::kWord, true, "QUIT                          - Exit the program.", "", Quit},
    {"REWRITE", FormKind::kWord, false, "REWRITE                       - Rewrite current output file.", "",
     Rewrite},
    {"RESULTONLY", FormKind::kWordOrArgument, true,
     "RESULTONLY [ON | OFF]         - Enable / Disable result only mode.", "", Setting},
    {"SET", FormKind::kWordOrArgument, true, "SET [Variable[=Expression]]   - Set / Show variables.", "",
     Set},
    {"WRITE", FormKind::kWordOrArgument, false,
     "WRITE [ON | OFF]              - Enable / Disable output to file.",
     "WRITE Expression              - Calculate expression and append output to file.", Write},
}};

}  // namespace

std::span<const CommandEntry> Commands() { return kCommands; }

// The comparison is exact and minds case, so the name must come in upper case: SET is reserved,
// SETX is not.
bool IsReservedCommandWord(std::string_view name) {
  return std::any_of(kCommands.begin(), kCommands.end(),
                     [name](const CommandEntry& entry) { return entry.reserved && entry.word == name; });
}
