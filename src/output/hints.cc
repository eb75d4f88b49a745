#include "output/hints.h"

#include <array>
#include <string_view>
#include <utility>

#include "output/messages.h"
#include "text/characters.h"
#include "text/function_names.h"
#include "text/text_helpers.h"
#include "vars/settings.h"
#include "vars/variable_store.h"

namespace {

// After the message of a line that failed, or after the result of one that
// gave a value all the same.
enum class HintAfter { kMessage, kResult };

// Each row looks for its mistake in the line as typed, in any case. Its
// `mend` is true when the line shows the mistake, and mends every place of
// it in the line where there is one right way to write it.
struct HintRow {
  HintAfter after;
  bool (*mend)(std::string& line);
  // "{}" stands for the line as meant, or `example` when that is too long.
  std::string_view text;
  std::string_view example;
};

std::size_t WordEnd(const std::string& line, std::size_t start) {
  while (start < line.size() && IsAsciiLetter(line[start])) ++start;
  return start;
}

std::size_t SkipSpaces(const std::string& line, std::size_t from) {
  while (from < line.size() && line[from] == ' ') ++from;
  return from;
}

std::string_view Span(const std::string& line, std::size_t start, std::size_t end) {
  return std::string_view(line).substr(start, end - start);
}

// The word from `start` to `end`, upper-cased as names are compared.
std::string Word(const std::string& line, std::size_t start, std::size_t end) {
  return UpperCaseText(std::string(Span(line, start, end)));
}

// Back from `at` over spaces, and over a run of characters of a class.
std::size_t SkipSpacesBack(const std::string& line, std::size_t at) {
  while (at > 0 && line[at - 1] == ' ') --at;
  return at;
}

template <typename IsOfRun>
std::size_t SkipBack(const std::string& line, std::size_t at, IsOfRun isOfRun) {
  while (at > 0 && isOfRun(line[at - 1])) --at;
  return at;
}

// The letters that stand before the parenthesis at `open`, spaces between
// them allowed: the name of a call.
std::string NameBefore(const std::string& line, std::size_t open) {
  const std::size_t end = SkipSpacesBack(line, open);
  return Word(line, SkipBack(line, end, IsAsciiLetter), end);
}

// Hands every word of letters, left to right, to `visit`(start, end), which
// may change the line and returns where the search goes on.
template <typename Visit>
void ForEachWord(const std::string& line, Visit visit) {
  for (std::size_t i = 0; i < line.size();) {
    i = IsAsciiLetter(line[i]) ? visit(i, WordEnd(line, i)) : i + 1;
  }
}

// A word that names nothing here, where no variable of that name helps out.
bool HasUnknownWord(const std::string& line, std::string_view word) {
  bool found = false;
  ForEachWord(line, [&](std::size_t start, std::size_t end) {
    found = found || Word(line, start, end) == word;
    return end;
  });
  return found && FindVariable(word) == nullptr;
}

bool SaysMod(std::string& line) { return HasUnknownWord(line, "MOD"); }

bool SaysDiv(std::string& line) { return HasUnknownWord(line, "DIV"); }

// A = at the start is SET's, and so are +=, -= and the like, which change a
// variable that is there.
bool MendMissingSet(std::string& line) {
  const std::size_t start = SkipSpaces(line, 0);
  const std::size_t end = WordEnd(line, start);
  if (end == start || IsFunctionName(Word(line, start, end))) return false;
  std::size_t sign = SkipSpaces(line, end);
  if (sign < line.size() && IsArithmeticOperator(line[sign])) {
    if (FindVariable(Word(line, start, end)) == nullptr) return false;
    ++sign;
  }
  if (sign >= line.size() || line[sign] != '=') return false;
  line = "SET " + line.substr(start);
  return true;
}

// ARCSIN for ASIN, and so on.
bool MendArcNames(std::string& line) {
  bool found = false;
  ForEachWord(line, [&](std::size_t start, std::size_t end) {
    const std::string word = Word(line, start, end);
    if (!word.starts_with("ARC") || !IsFunctionName("A" + word.substr(3)) || FindVariable(word) != nullptr)
      return end;
    line.erase(start + 1, 2);
    found = true;
    return end - 2;
  });
  return found;
}

// Where the argument of a function written without parentheses ends: a
// number (with its angle marks), or a name after a space; `from` otherwise.
std::size_t BareArgumentEnd(const std::string& line, std::size_t nameEnd, std::size_t from) {
  if (from >= line.size()) return from;
  std::size_t end = from;
  if (IsDigitOrPoint(line[from])) {
    while (end < line.size() && (IsDigitOrPoint(line[end]) || IsOneOf("'" DEGREE_SIGN_TEXT, line[end])))
      ++end;
    return end;
  }
  if (from == nameEnd || !IsAsciiLetter(line[from])) return from;
  end = WordEnd(line, from);
  return IsFunctionName(Word(line, from, end)) ? from : end;
}

// A function of a number; VAL, DERIV and INT take a function text.
bool TakesANumber(std::string_view word) {
  return IsFunctionName(word) && word != "VAL" && word != "DERIV" && word != "INT";
}

// SIN 30 for SIN(30), SQRT X for SQRT(X).
bool MendBareArguments(std::string& line) {
  bool found = false;
  ForEachWord(line, [&](std::size_t start, std::size_t end) {
    if (!TakesANumber(Word(line, start, end))) return end;
    const std::size_t from = SkipSpaces(line, end);
    const std::size_t argumentEnd = BareArgumentEnd(line, end, from);
    if (argumentEnd == from) return end;
    const std::string argument = "(" + line.substr(from, argumentEnd - from) + ")";
    line.replace(end, argumentEnd - end, argument);
    found = true;
    return end + argument.size();
  });
  return found;
}

// 1E3 for 1*10^3: the E is read as a name.
bool MendLetterExponents(std::string& line) {
  if (FindVariable("E") != nullptr) return false;
  bool found = false;
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    if (UpperCaseLetter(line[i]) != 'E' || !IsDigitOrPoint(line[i - 1])) continue;
    const std::size_t digit = IsOneOf("+-", line[i + 1]) ? i + 2 : i + 1;
    if (digit >= line.size() || !IsDigit(line[digit])) continue;
    line.replace(i, 1, "*10^");
    found = true;
  }
  return found;
}

// ** is a power only with the extended syntax.
bool MendDoubleStars(std::string& line) {
  if (settings.extendedSyntax) return false;
  bool found = false;
  for (std::size_t at = line.find("**"); at != std::string::npos; at = line.find("**", at)) {
    line.replace(at, 2, "^");
    found = true;
  }
  return found;
}

// A run of letters such as PIMEAN, a product that ends in a call.
bool EndsInFunctionName(std::string_view letters) {
  for (std::string_view name : kFunctionNames) {
    if (letters.ends_with(name)) return true;
  }
  return false;
}

// Whether the comma at `comma` parts the arguments of a function: the
// innermost parenthesis open around it follows a function's name.
bool PartsArguments(const std::string& line, std::size_t comma) {
  int closed = 0;
  for (std::size_t i = comma; i-- > 0;) {
    if (line[i] == ')') ++closed;
    if (line[i] != '(') continue;
    if (closed > 0) {
      --closed;
      continue;
    }
    return EndsInFunctionName(NameBefore(line, i));
  }
  return false;
}

// Whether the comma at `comma` stands between two runs of digits, the one
// before it no decimal part already.
bool JoinsDigits(const std::string& line, std::size_t comma) {
  if (comma + 1 == line.size() || !IsDigit(line[comma + 1])) return false;
  const std::size_t start = SkipBack(line, comma, IsDigit);
  return start < comma && (start == 0 || line[start - 1] != '.');
}

// 3,5 for 3.5.
bool MendDecimalCommas(std::string& line) {
  bool found = false;
  for (std::size_t at = line.find(','); at != std::string::npos; at = line.find(',', at + 1)) {
    if (!JoinsDigits(line, at) || PartsArguments(line, at)) continue;
    line[at] = '.';
    found = true;
  }
  return found;
}

bool IsTrigonometric(std::string_view word) {
  for (std::string_view name : {"SIN", "COS", "TAN", "COT", "SEC", "CSC"}) {
    if (word == name) return true;
  }
  return false;
}

// A whole number that reads as an angle of the unit circle in degrees (30,
// 45, 90, 180, ...): few take the sine of 30 radians.
bool LooksLikeDegrees(std::string_view digits) {
  if (digits.empty() || digits.size() > 3) return false;
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value >= 15 && value <= 360 && value % 15 == 0;
}

// SIN(30) for SIN(30°). Found from the closing parenthesis: a line that
// gives a value gets this one look, and most of its parentheses close
// something other than a number.
bool MendRadiansForDegrees(std::string& line) {
  bool found = false;
  for (std::size_t close = line.find(')'); close != std::string::npos; close = line.find(')', close + 1)) {
    const std::size_t last = SkipSpacesBack(line, close);
    const std::size_t first = SkipBack(line, last, IsDigit);
    const std::size_t open = SkipSpacesBack(line, first);
    if (open == 0 || line[open - 1] != '(' || !LooksLikeDegrees(Span(line, first, last)) ||
        !IsTrigonometric(NameBefore(line, open - 1)))
      continue;
    line.insert(last, 1, kDegreeSign);
    ++close;
    found = true;
  }
  return found;
}

// The first row that a line matches gives the text. A row that cannot mend
// its mistake comes before those that can, so that the line shown as meant
// never keeps a known mistake.
constexpr std::array<HintRow, 9> kHintRows = {{
    {HintAfter::kMessage, SaysMod, "Hint: there is no MOD; the remainder of 7/3 is 7-3*TRUNC(7/3).", ""},
    {HintAfter::kMessage, SaysDiv, "Hint: there is no DIV; the integer part of 7/3 is TRUNC(7/3).", ""},
    {HintAfter::kMessage, MendMissingSet, "Hint: to set a variable, type {}.", "SET A=5"},
    {HintAfter::kMessage, MendArcNames, "Hint: the arc functions are ASIN, ACOS, ATAN...: type {}.",
     "ASIN(0.5)"},
    {HintAfter::kMessage, MendBareArguments, "Hint: a function's argument goes in parentheses: type {}.",
     "SQRT(16)"},
    {HintAfter::kMessage, MendLetterExponents, "Hint: powers of ten are written with ^: type {}.", "1*10^3"},
    {HintAfter::kMessage, MendDoubleStars, "Hint: powers are written with ^: type {}, or EXT ON for **.",
     "2^3"},
    {HintAfter::kMessage, MendDecimalCommas, "Hint: decimals take a point, not a comma: type {}.", "3.5+1"},
    {HintAfter::kResult, MendRadiansForDegrees,
     "Hint: angles are in radians; for degrees type {} (HELP FIRST).", "SIN(30" DEGREE_SIGN_TEXT ")"},
}};

std::string Filled(std::string_view text, const std::string& meant, std::string_view example) {
  const std::size_t slot = text.find("{}");
  if (slot == std::string_view::npos) return std::string(text);
  std::string hint = std::string(text).replace(slot, 2, meant);
  return hint.size() <= kHintColumns ? hint : std::string(text).replace(slot, 2, example);
}

}  // namespace

std::string HintFor(std::string line, PipelineOutcome outcome) {
  const HintAfter after = outcome == PipelineOutcome::kEvaluated ? HintAfter::kResult : HintAfter::kMessage;
  const HintRow* first = nullptr;
  for (const HintRow& row : kHintRows) {
    // Every row mends the line, also after the first has matched.
    if (row.after == after && row.mend(line) && first == nullptr) first = &row;
  }
  if (first == nullptr) return "";
  line = UpperCaseText(std::move(line));
  StripSpaces(line, 6);
  return Filled(first->text, line, first->example);
}

void ShowHint(std::string typed, PipelineOutcome outcome) {
  const std::string hint = HintFor(std::move(typed), outcome);
  if (!hint.empty()) PrintHint(hint);
}
