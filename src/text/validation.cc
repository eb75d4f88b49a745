#include "text/validation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "text/characters.h"
#include "text/function_names.h"
#include "text/text_helpers.h"

namespace {

constexpr CharSet kOperatorMarks{"!%'*+-/^" DEGREE_SIGN_TEXT};
constexpr CharSet kNonInitialMarks{"!%'*/^" DEGREE_SIGN_TEXT};
constexpr CharSet kOperandEnds{"!%')" DEGREE_SIGN_TEXT "0123456789"};
constexpr CharSet kAllowed{"!%'()*+-./^|" DEGREE_SIGN_TEXT "0123456789"};
constexpr CharSet kPostfixMarks{"!%'" DEGREE_SIGN_TEXT};
constexpr CharSet kPostfixFollowers{")*+-/^|"};
constexpr CharSet kNotBeforeClosing{"(*+-./^"};
constexpr CharSet kProductsAndPowers{"*/^"};
constexpr CharSet kSigns{"+-"};
constexpr CharSet kNotFinal{"*+-./^"};

// Function texts are checked when the function is evaluated; here each one
// stands for a number.
bool ReplaceQuotedTexts(std::string& text) {
  for (std::size_t open = text.find('"'); open != std::string::npos; open = text.find('"')) {
    std::size_t close = text.find('"', open + 1);
    if (close == std::string::npos) return false;
    text.replace(open, close - open + 1, "0");
  }
  return true;
}

// The first place where `name` stands right before `opening`. A call is
// found from its opening character, which is rarer in a text than the
// name's first letter.
std::size_t FindCall(const std::string& upper, std::string_view name, char opening) {
  const std::size_t none = std::string::npos;
  for (std::size_t at = upper.find(opening, name.size()); at != none; at = upper.find(opening, at + 1)) {
    if (std::string_view(upper).substr(at - name.size(), name.size()) == name) return at - name.size();
  }
  return std::string::npos;
}

std::uint32_t LetterBit(char upperLetter) { return std::uint32_t{1} << (upperLetter - 'A'); }

// The letters that stand right before an `opening`, a bit each: a name can
// be found only where its last letter is one of them, and most are not.
std::uint32_t LettersBefore(const std::string& upper, char opening) {
  std::uint32_t letters = 0;
  for (std::size_t at = upper.find(opening, 1); at != std::string::npos; at = upper.find(opening, at + 1)) {
    if (upper[at - 1] >= 'A' && upper[at - 1] <= 'Z') letters |= LetterBit(upper[at - 1]);
  }
  return letters;
}

// A longer name comes first in the table, so ASIN goes before SIN could
// leave an "A" behind. The upper-case copy loses the same characters as the
// text, so it is made once.
void RemoveFunctionNames(std::string& text) {
  // Every call has an opening character; most texts have none. One pass:
  // find_first_of would search the set once for every character.
  if (std::none_of(text.begin(), text.end(), [](char c) { return c == '(' || c == '|'; })) return;
  std::string upper = UpperCaseText(text);
  constexpr std::array<char, 2> kOpenings = {'(', '|'};
  const auto lettersBefore = [&upper, &kOpenings] {
    return std::array<std::uint32_t, 2>{LettersBefore(upper, kOpenings[0]),
                                        LettersBefore(upper, kOpenings[1])};
  };
  std::array<std::uint32_t, 2> before = lettersBefore();
  for (std::string_view name : kFunctionNames) {
    for (std::size_t k = 0; k < kOpenings.size(); ++k) {
      if ((before[k] & LetterBit(name.back())) == 0) continue;
      bool erased = false;
      for (std::size_t at = FindCall(upper, name, kOpenings[k]); at != std::string::npos;
           at = FindCall(upper, name, kOpenings[k])) {
        text.erase(at, name.size());
        upper.erase(at, name.size());
        erased = true;
      }
      if (erased) before = lettersBefore();
    }
  }
}

// From `from` over digits and points; stops at the first other character or
// at the last character of the text.
std::size_t SkipNumber(const std::string& text, std::size_t from) {
  while (from + 1 < text.size() && IsDigitOrPoint(text[from])) ++from;
  return from;
}

bool IsQuote(const std::string& text, std::size_t i) { return i < text.size() && text[i] == '\''; }

// Seconds: the pair of quote marks at `pair` becomes a number and a percent
// sign, and the minutes mark at `minutes` a digit, so that the whole angle
// reads as a number with one postfix mark.
void FoldSeconds(std::string& text, std::size_t minutes, std::size_t pair) {
  text[minutes] = '0';
  text[pair] = '0';
  text[pair + 1] = '%';
}

// The degree sign of 12°30' or 12°30'15'' turns into a digit.
void FoldDegrees(std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != kDegreeSign) continue;
    std::size_t minutes = SkipNumber(text, i + 1);
    if (!IsQuote(text, minutes)) continue;
    text[i] = '0';
    if (minutes + 1 == text.size()) continue;
    if (IsQuote(text, minutes + 1)) {
      text[minutes] = '0';
      text[minutes + 1] = '%';
      continue;
    }
    text[minutes] = '%';
    if (!IsDigitOrPoint(text[minutes + 1])) continue;
    std::size_t seconds = SkipNumber(text, minutes + 1);
    if (IsQuote(text, seconds) && IsQuote(text, seconds + 1)) FoldSeconds(text, minutes, seconds);
  }
}

// Minutes and seconds without degrees: 30'15'' and 15''.
void FoldMinutes(std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '\'') continue;
    if (IsQuote(text, i + 1)) {
      text[i] = '0';
      text[i + 1] = '%';
      continue;
    }
    std::size_t seconds = SkipNumber(text, i + 1);
    if (IsQuote(text, seconds) && IsQuote(text, seconds + 1)) FoldSeconds(text, i, seconds);
  }
}

void DropDoubledQuotes(std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\'' && text[i + 1] == '\'') text.erase(i, 1);
  }
}

// The text with quoted texts, function names and angle marks replaced by
// the numbers and postfix marks that the checks understand.
bool Simplify(std::string& text) {
  if (!ReplaceQuotedTexts(text)) return false;
  RemoveFunctionNames(text);
  // Every fold and the doubled-quote removal start from a quote mark; a
  // degree sign without one stays as it is.
  if (text.find('\'') == std::string::npos) return true;
  FoldDegrees(text);
  FoldMinutes(text);
  DropDoubledQuotes(text);
  return true;
}

// The checks of one character of the scan, given what stands next to it.
struct Neighbours {
  char before = '\0';  // '\0' at the start
  char after = '\0';   // '\0' at the end
};

bool FitsPostfixMark(Neighbours n) {
  bool beforeOk = n.before == '\0' || n.before == ')' || n.before == '|' || IsDigit(n.before);
  return beforeOk && (n.after == '\0' || IsOneOf(kPostfixFollowers, n.after));
}

bool FitsCharacter(char c, Neighbours n, bool& inNumberWithPoint) {
  if (!IsOneOf(kAllowed, c)) return false;
  if (!IsDigitOrPoint(c)) inNumberWithPoint = false;
  if (c == '.') {
    if (n.after != '\0' && (!IsDigit(n.after) || inNumberWithPoint)) return false;
    inNumberWithPoint = true;
  }
  if (IsOneOf(kPostfixMarks, c) && !FitsPostfixMark(n)) return false;
  if (c == '(' && (IsDigitOrPoint(n.before) || IsOneOf(kProductsAndPowers, n.after))) return false;
  if (c == ')' && IsDigitOrPoint(n.after)) return false;
  return true;
}

// Parentheses balance, bars pair up at each depth, and every character fits
// its neighbours.
bool ScanIsValid(const std::string& text) {
  BarTable barCloses{};
  int opened = 0;
  int closed = 0;
  bool inNumberWithPoint = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    Neighbours n{i > 0 ? text[i - 1] : '\0', i + 1 < text.size() ? text[i + 1] : '\0'};
    int depth = opened - closed;
    if (c == '|') {
      barCloses[depth] = !barCloses[depth];
      if (!barCloses[depth] && !IsOneOf(kOperandEnds, n.before)) return false;
      if (barCloses[depth] && n.after != '\0' && IsOneOf(kNonInitialMarks, n.after)) return false;
    }
    if (barCloses[depth] && (c == ')' || n.after == '\0')) return false;
    if (!FitsCharacter(c, n, inNumberWithPoint)) return false;
    if (c == '(' && ++opened - closed > kMaxBarDepth) return false;
    if (c == ')') {
      if (++closed > opened || IsOneOf(kNotBeforeClosing, n.before)) return false;
    }
  }
  return opened == closed;
}

bool HasForbiddenPair(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    char c = text[i];
    char next = text[i + 1];
    if (IsOneOf(kProductsAndPowers, c) && IsOneOf(kProductsAndPowers, next)) return true;
    if (IsOneOf(kSigns, c) && IsArithmeticOperator(next)) return true;
  }
  return false;
}

}  // namespace

bool IsValidExpression(std::string text) {
  if (text.empty() || !Simplify(text)) return false;
  if (text.starts_with(',')) return false;
  for (char& c : text) {
    if (c == ',') c = '*';
  }
  if (text.size() == 1 && IsOneOf(kOperatorMarks, text[0])) return false;
  if (IsOneOf(kNonInitialMarks, text.front())) return false;
  if (IsOneOf(kNotFinal, text.back())) return false;
  return ScanIsValid(text) && !HasForbiddenPair(text);
}
