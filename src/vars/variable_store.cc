#include "vars/variable_store.h"

#include <charconv>
#include <string_view>

#include "text/function_names.h"
#include "text/number_token.h"
#include "text/text_helpers.h"
#include "vars/settings.h"

namespace {

// Unlinks the records one by one: letting the head's destructor free the
// chain would recurse once per variable.
void FreeChain(std::unique_ptr<ELEMENT> head) {
  while (head) head = std::move(head->next);
}

struct VariableStore {
  std::unique_ptr<ELEMENT> head;
  ~VariableStore() { FreeChain(std::move(head)); }
};

VariableStore store;

bool IsNegativeValue(const std::string& value) {
  // A value without a token displays as it stands, so its own first
  // character is the sign; only a token needs the display worked out.
  bool hasToken = value.find("[$") != std::string::npos;
  return hasToken ? ToDisplayText(value, ShownDecimals()).starts_with('-') : value.starts_with('-');
}

// Puts the value in the place of the name from `start` to `end`; returns the
// position just after it. A negative value is parenthesised so that it
// cannot merge with a sign before it; a digit or point against the name
// means a product. Most values go in as they stand, without a copy.
std::size_t PutValue(std::string& text, std::size_t start, std::size_t end, const std::string& value) {
  if (IsNegativeValue(value)) {
    text.replace(start, end - start, "(" + value + ")");
    return start + value.size() + 2;
  }
  const bool productBefore = start > 0 && IsDigitOrPoint(text[start - 1]);
  const bool productAfter = end < text.size() && IsDigitOrPoint(text[end]);
  text.replace(start, end - start, value);
  std::size_t after = start + value.size();
  if (productAfter) text.insert(after++, 1, '*');
  if (productBefore) {
    text.insert(start, 1, '*');
    ++after;
  }
  return after;
}

// Stored names are upper case, so a word of letters matches one when its
// letters upper-cased do; no upper-case copy of the word is needed.
bool NameMatchesWord(const std::string& name, std::string_view word) {
  if (name.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (UpperCaseLetter(word[i]) != name[i]) return false;
  }
  return true;
}

ELEMENT* FindWord(std::string_view word) {
  for (ELEMENT* element = store.head.get(); element != nullptr; element = element->next.get()) {
    if (NameMatchesWord(element->name, word)) return element;
  }
  return nullptr;
}

// Handles the word that starts at `start`; returns the position just after
// what now stands in its place.
std::size_t SubstituteWord(std::string& text, std::size_t start, std::string& errorText) {
  std::size_t end = start;
  while (end < text.size() && IsAsciiLetter(text[end])) ++end;
  if (const ELEMENT* variable = FindWord(std::string_view(text).substr(start, end - start))) {
    return PutValue(text, start, end, variable->value);
  }
  std::string name = UpperCaseText(text.substr(start, end - start));
  if (!IsFunctionName(name)) errorText = "Error: Variable \"" + name + "\" undefined.";
  return end;
}

}  // namespace

namespace {

// A new variable at the end of the list. Kept out of line: most sets find
// their variable.
[[gnu::noinline]] ELEMENT& Create(const std::string& name) {
  std::unique_ptr<ELEMENT>* link = &store.head;
  while (*link) link = &(*link)->next;
  *link = std::make_unique<ELEMENT>(ELEMENT{UpperCaseText(name), "", nullptr});
  return **link;
}

// The variable of that name, created when there is none.
ELEMENT& FindOrCreate(const std::string& name) {
  if (ELEMENT* element = FindWord(name)) return *element;
  return Create(name);
}

}  // namespace

void SetVariable(const std::string& name, const std::string& value) {
  ELEMENT& element = FindOrCreate(name);
  element.value = value;
  element.plainWhole = kNoPlainWhole;
}

void SetWholeVariable(const std::string& name, std::int64_t whole) {
  ELEMENT& element = FindOrCreate(name);
  char digits[20];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, whole);
  element.value.assign(digits, written.ptr);
  element.plainWhole = whole < 0 ? kNoPlainWhole : whole;
}

void RemoveVariable(const std::string& name) {
  for (std::unique_ptr<ELEMENT>* link = &store.head; *link; link = &(*link)->next) {
    if (NameMatchesWord((*link)->name, name)) {
      *link = std::move((*link)->next);
      return;
    }
  }
}

const ELEMENT* FindVariable(std::string_view name) { return FindWord(name); }

const ELEMENT* FirstVariable() { return store.head.get(); }

void ClearVariables() { FreeChain(std::move(store.head)); }

void SubstituteVariables(std::string& text, std::string& errorText) {
  errorText.clear();
  std::size_t p = 0;
  while (p < text.size() && errorText.empty()) {
    if (text[p] == '"') {
      std::size_t close = text.find('"', p + 1);
      p = close == std::string::npos ? p + 1 : close + 1;
    }
    // The character after a replacement or a word is passed over: it is
    // never a letter.
    if (p < text.size() && IsAsciiLetter(text[p])) p = SubstituteWord(text, p, errorText);
    ++p;
  }
}
