#include "text/extended_syntax.h"

#include <algorithm>

#include "text/characters.h"
#include "text/rewrites.h"
#include "text/text_helpers.h"
#include "text/validation.h"

namespace {

// Characters after which a "*" would be out of place: they continue the
// operand before them or start an operation of their own.
constexpr std::string_view kNoProductAfterClosingBar = "!%')*+-/^," DEGREE_SIGN_TEXT;
constexpr std::string_view kNoProductAfterGroup = "!%')*+-/^,|" DEGREE_SIGN_TEXT;
// A letter before "(" or an opening bar is a function name.
constexpr std::string_view kNoProductBeforeOpeningBar = "(*+-/^,";
constexpr std::string_view kNoProductBeforeGroup = "(*+-/^,|";

// Every implicit product is put next to one of these; most texts hold none.
constexpr CharSet kProductNeighbours{"!%()|ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"};

bool NeedsProductAfter(const std::string& text, std::size_t i, std::string_view exceptions) {
  return i + 1 < text.size() && !IsOneOf(exceptions, text[i + 1]);
}

bool NeedsProductBefore(const std::string& text, std::size_t i, std::string_view exceptions) {
  return i > 0 && !IsOneOf(exceptions, text[i - 1]) && !IsAsciiLetter(text[i - 1]);
}

bool EndsFactorBeforeName(char c) { return IsDigit(c) || c == '.' || c == '\'' || c == kDegreeSign; }

// Letters after numbers and the bars of absolute values. The sweep ends where
// the parentheses stop making sense (more ")" than "(", or deeper than the bar
// table); validation refuses such a text anyway.
void InsertProductsAtNamesAndBars(std::string& text) {
  BarTable barCloses{};
  int opened = 0;
  int closed = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (IsAsciiLetter(c) && i > 0 && EndsFactorBeforeName(text[i - 1])) {
      text.insert(i++, 1, '*');
      continue;
    }
    if (c == '(') ++opened;
    if (c == ')') ++closed;
    int depth = opened - closed;
    if (depth < 0 || depth > kMaxBarDepth) break;
    if (c != '|') continue;
    barCloses[depth] = !barCloses[depth];
    if (!barCloses[depth]) {
      if (NeedsProductAfter(text, i, kNoProductAfterClosingBar)) text.insert(++i, 1, '*');
    } else if (NeedsProductBefore(text, i, kNoProductBeforeOpeningBar)) {
      text.insert(i++, 1, '*');
    }
  }
}

void InsertProductsAfterEach(std::string& text, char mark) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == mark && NeedsProductAfter(text, i, kNoProductAfterGroup)) text.insert(++i, 1, '*');
  }
}

void InsertProductsBeforeGroups(std::string& text) {
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '(' && NeedsProductBefore(text, i, kNoProductBeforeGroup)) text.insert(i++, 1, '*');
  }
}

bool IsPostfixMark(char c) { return IsOneOf("!%'" DEGREE_SIGN_TEXT, c); }

// Every `pair` ("++" or "--") becomes the operand before it in parentheses
// with 1 added or subtracted.
std::string ExpandSteps(std::string text, const std::string& pair) {
  for (std::size_t at = text.find(pair); at != std::string::npos; at = text.find(pair)) {
    text.replace(at, 2, pair.substr(0, 1) + "1)");
    int p = static_cast<int>(at) + 1;
    if (at > 0 && IsPostfixMark(text[at - 1])) --p;
    text.insert(static_cast<std::size_t>(OperandStart(text, p - 1) - 1), 1, '(');
  }
  return text;
}

}  // namespace

int OperandStart(const std::string& text, int p) {
  int length = static_cast<int>(text.size());
  p = std::clamp(p, 1, std::max(length, 1));
  if (length == 0) return 1;
  if (text[p - 1] == ')') {
    int depth = 0;
    for (int q = p; q >= 1; --q) {
      if (text[q - 1] == ')') ++depth;
      if (text[q - 1] == '(' && --depth == 0) return q;
    }
    return 1;
  }
  for (int q = p; q >= 1; --q) {
    if (IsOperandDelimiter(text[q - 1])) return std::min(q + 1, length);
  }
  return 1;
}

std::string ApplyExtendedSyntax(std::string text) {
  for (std::size_t at = text.find("**"); at != std::string::npos; at = text.find("**")) {
    text.replace(at, 2, "^");
  }
  for (const char* run : {"++++", "++--", "--++", "----"}) {
    if (text.find(run) != std::string::npos) return text;
  }
  return ExpandSteps(ExpandSteps(text, "++"), "--");
}

std::string InsertImplicitProducts(std::string text) {
  if (std::none_of(text.begin(), text.end(), [](char c) { return kProductNeighbours.Holds(c); })) {
    return text;
  }
  InsertProductsAtNamesAndBars(text);
  InsertProductsAfterEach(text, ')');
  InsertProductsBeforeGroups(text);
  InsertProductsAfterEach(text, '!');
  InsertProductsAfterEach(text, '%');
  return text;
}
