#include "vars/variable_store.h"

#include <charconv>
#include <string_view>

#include "text/function_names.h"
#include "text/number_token.h"
#include "text/text_helpers.h"
#include "vars/name_index.h"
#include "vars/settings.h"

namespace {

// Unlinks the records one by one: letting the head's destructor free the
// chain would recurse once per variable.
void FreeChain(std::unique_ptr<ELEMENT> head) {
  while (head) head = std::move(head->next);
}

// The list keeps the order of creation, which the listings show; the index
// finds a variable's link, so that a removal unlinks it without a walk.
struct VariableStore {
  std::unique_ptr<ELEMENT> head;
  std::unique_ptr<ELEMENT>* end = &head;  // where a new variable is linked in
  NameIndex index;
  ~VariableStore() { FreeChain(std::move(head)); }
};

VariableStore store;

// Up to this many variables, a lookup walks the list.
constexpr std::size_t kWalkedVariables = 8;

bool IsNegativeValue(const std::string& value) {
  // A value without a token displays as it stands, so its own first
  // character is the sign; only a token needs the display worked out.
  bool hasToken = value.find("[$") != std::string::npos;
  return hasToken ? ToDisplayText(value, ShownDecimals()).starts_with('-') : value.starts_with('-');
}

// A line with its names replaced, made as the scan goes: each value is
// appended, so that no replacement moves the rest of a long line.
struct Substitution {
  const std::string& text;
  std::string result;
  std::size_t copied = 0;  // the text before this place is in `result`
  // The variable put in last, and whether its value is negative: a function
  // text names X again and again, and the sign of a token takes its digits.
  const ELEMENT* last = nullptr;
  bool lastNegative = false;
};

// Puts the variable's value in the place of its name from `start` to `end`.
// A negative value is parenthesised so that it cannot merge with a sign
// before it; a digit or point against the name means a product.
void PutValue(Substitution& line, std::size_t start, std::size_t end, const ELEMENT& variable) {
  const std::string& text = line.text;
  const std::string& value = variable.value;
  // Room for the line with two values of this length, for a start.
  if (line.copied == 0) line.result.reserve(text.size() + 2 * value.size());
  line.result.append(text, line.copied, start - line.copied);
  line.copied = end;
  if (line.last != &variable) {
    line.last = &variable;
    line.lastNegative = IsNegativeValue(value);
  }
  if (line.lastNegative) {
    line.result += '(';
    line.result += value;
    line.result += ')';
    return;
  }
  if (start > 0 && IsDigitOrPoint(text[start - 1])) line.result += '*';
  line.result += value;
  if (end < text.size() && IsDigitOrPoint(text[end])) line.result += '*';
}

// Kept out of line: most stores are a few variables.
[[gnu::noinline]] ELEMENT* FindIndexed(std::string_view word) {
  const std::unique_ptr<ELEMENT>* link = store.index.Find(word);
  return link == nullptr ? nullptr : link->get();
}

// A walk of a few records costs less than the hash of the name.
ELEMENT* FindWord(std::string_view word) {
  if (store.index.Size() > kWalkedVariables) return FindIndexed(word);
  for (ELEMENT* element = store.head.get(); element != nullptr; element = element->next.get()) {
    if (NameIndex::SameName(element->name, word)) return element;
  }
  return nullptr;
}

// Handles the word that starts at `start`; returns the position just after
// it.
std::size_t SubstituteWord(Substitution& line, std::size_t start, std::string& errorText) {
  const std::string& text = line.text;
  std::size_t end = start;
  while (end < text.size() && IsAsciiLetter(text[end])) ++end;
  if (const ELEMENT* variable = FindWord(std::string_view(text).substr(start, end - start))) {
    PutValue(line, start, end, *variable);
    return end;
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
  std::unique_ptr<ELEMENT>* link = store.end;
  *link = std::make_unique<ELEMENT>(ELEMENT{UpperCaseText(name), "", nullptr});
  store.index.Add((*link)->name, link);
  store.end = &(*link)->next;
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
  element.whole = kNoWhole;
}

void SetWholeVariable(const std::string& name, std::int64_t whole) {
  ELEMENT& element = FindOrCreate(name);
  char digits[20];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, whole);
  element.value.assign(digits, written.ptr);
  element.whole = whole;
}

void RemoveVariable(const std::string& name) {
  std::unique_ptr<ELEMENT>* link = store.index.Find(name);
  if (link == nullptr) return;
  store.index.Remove(name);
  const std::unique_ptr<ELEMENT> removed = std::move(*link);
  // The record after it is held by the removed one's link from now on.
  *link = std::move(removed->next);
  if (*link) {
    store.index.Move((*link)->name, link);
  } else {
    store.end = link;
  }
}

const ELEMENT* FindVariable(std::string_view name) { return FindWord(name); }

const ELEMENT* FirstVariable() { return store.head.get(); }

void ClearVariables() {
  store.index.Clear();
  FreeChain(std::move(store.head));
  store.end = &store.head;
}

void SubstituteVariables(std::string& text, std::string& errorText) {
  errorText.clear();
  Substitution line{text, {}};
  std::size_t p = 0;
  while (p < text.size() && errorText.empty()) {
    if (text[p] == '"') {
      std::size_t close = text.find('"', p + 1);
      p = close == std::string::npos ? p + 1 : close + 1;
    }
    // The character after a word is passed over: it is never a letter.
    if (p < text.size() && IsAsciiLetter(text[p])) p = SubstituteWord(line, p, errorText);
    ++p;
  }
  // A text without names stands as it is.
  if (line.copied == 0) return;
  line.result.append(text, line.copied);
  text = std::move(line.result);
}
