#pragma once
// The command words: each once, with its form, its place in the help and
// its handler. The dispatcher, the help, and SET's check of reserved words
// read this table.

#include <span>
#include <string>
#include <string_view>

#include "commands/command_result.h"

enum class FormKind {
  kWord,            // the line is the word
  kWordOrArgument,  // the word, or the word, a space and an argument
  kArgument,        // only the word, a space and an argument
  kFirstFour,       // the line begins with the word, whatever follows
};

// One dispatched command: its word, the normalised argument (empty for the
// bare form), the same argument in the case in which it was typed.
struct CommandCall {
  std::string_view word;
  const std::string& argument;
  std::string_view typedArgument;
  PendingMessage& pending;
  LineRunner runner;
};

struct CommandEntry {
  std::string_view word;
  FormKind form;
  // A reserved word cannot name a variable; FILE, WRITE and REWRITE may.
  bool reserved;
  // The help lines; the second is empty but for a command with two forms.
  std::string_view help;
  std::string_view secondHelp;
  CommandResult (*run)(const CommandCall& call);
};

// In the order of the help. No two forms match the same line, so the order
// does not decide which command a line is.
std::span<const CommandEntry> Commands();

// True when `name` is a reserved command word.
bool IsReservedCommandWord(std::string_view name);
