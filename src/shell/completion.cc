/*
 * Completes the run of letters before the cursor by inserting what the matching names share beyond
 * it. CompleteName finds the run, has NameCompletions gather the candidates, and passes the rest
 * of their common part through InTypedCase before inserting it. When nothing can be added and Tab
 * was also the key before, several candidates go into the note under the line instead.
 */
#include "shell/completion.h"

#include <algorithm>

#include "commands/command_table.h"
#include "shell/line_edit.h"
#include "shell/line_note.h"
#include "shell/typed_text.h"
#include "text/function_names.h"
#include "text/text_helpers.h"
#include "vars/variable_store.h"

namespace {

std::string CommonPart(const std::vector<std::string>& names) {
  std::string common = names.front();
  for (const std::string& name : names) {
    // Given both ends, the comparison stops with the shorter string, so a name shorter than the
    // common part is not read past its end.
    auto differ = std::mismatch(common.begin(), common.end(), name.begin(), name.end());
    common.erase(differ.first, common.end());
  }
  return common;
}

// Names typed in lower case complete in lower case.
std::string InTypedCase(std::string text, std::string_view typed) {
  bool lower = std::none_of(typed.begin(), typed.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (lower) {
    for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
  return text;
}

// As many of the names as fit on the note's row.
std::string Listed(const std::vector<std::string>& names) {
  const std::size_t width = static_cast<std::size_t>(LineColumns() - 1);
  const std::string more = " ...";
  std::string list;
  for (const std::string& name : names) {
    std::string next = (list.empty() ? "" : "  ") + name;
    // Room for the dots is kept even for the last name: at width 79, a list of 70 and 6 more make
    // 80, so the list ends in dots.
    if (list.size() + next.size() + more.size() > width) return list + more;
    list += next;
  }
  return list;
}

}  // namespace

std::vector<std::string> NameCompletions(std::string_view prefix, bool startsTheLine) {
  const std::string upper = UpperCaseText(std::string(prefix));
  std::vector<std::string> names;
  auto offer = [&](std::string_view name, std::string_view suffix) {
    if (name.starts_with(upper)) names.push_back(std::string(name) + std::string(suffix));
  };
  for (std::string_view name : kFunctionNames) offer(name, "(");
  if (startsTheLine) {
    for (const CommandEntry& command : Commands()) offer(command.word, "");
  }
  for (const ELEMENT* variable = FirstVariable(); variable != nullptr; variable = variable->next.get())
    offer(variable->name, "");
  std::sort(names.begin(), names.end());
  // Only neighbours are compared, so the sort has to come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void CompleteName(LineEdit& edit, bool again) {
  const int end = edit.CursorIndex();
  int start = end;
  while (start > 0 && IsAsciiLetter(edit.text[start - 1])) --start;
  // An empty run would match every name.
  if (start == end) return;
  const std::string typed =
      edit.text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  const bool startsTheLine = edit.text.find_first_not_of(' ') == static_cast<std::size_t>(start);
  std::vector<std::string> names = NameCompletions(typed, startsTheLine);
  if (names.empty()) return;
  // Each candidate begins with the typed letters, so the common part is never shorter than they
  // are: si with SIN( and SINH( leaves N, inserted as n.
  std::string added = CommonPart(names).substr(typed.size());
  if (!added.empty()) {
    InsertTypedText(edit, InTypedCase(added, typed));
  } else if (again && names.size() > 1) {
    ShowNoteUnderLine(Listed(names));
  }
}
