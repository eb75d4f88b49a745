#include "text/rewrites.h"

#include <array>
#include <cstddef>

#include "text/text_helpers.h"
#include "text/validation.h"

namespace {

// The closing quote of the quoted text that opens at `i`, or `i` itself for
// a quote without partner, which quotes nothing. A quoted text is a function
// text: its own evaluation strips its signs, and a "*" in it must stay until
// then, or A*X would become the name AX.
std::size_t QuotedTextEnd(const std::string& text, std::size_t i) {
  if (text[i] != '"') return i;
  const std::size_t close = text.find('"', i + 1);
  return close == std::string::npos ? i : close;
}

// Every "*(" loses its "*", outside quoted texts.
void StripSignBeforeGroups(std::string& text) {
  std::size_t i = 0;
  while (i + 1 < text.size()) {
    i = QuotedTextEnd(text, i);
    if (i + 1 < text.size() && text[i] == '*' && text[i + 1] == '(') {
      text.erase(i, 1);
      // A "*" just before may now stand before the "(" too.
      if (i > 0) --i;
    } else {
      ++i;
    }
  }
}

// Removes the "*" after every occurrence of `marker` unless an operator
// follows it: the "*" then belongs to a sign or an operator.
void StripSignAfter(std::string& text, char marker) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    i = QuotedTextEnd(text, i);
    if (text[i] != marker || i + 1 >= text.size() || text[i + 1] != '*') continue;
    if (i + 2 < text.size() && IsArithmeticOperator(text[i + 2])) continue;
    text.erase(i + 1, 1);
  }
}

// The letter and bar rules, which need the nesting depth and, per depth,
// whether the next bar opens or closes.
void StripSignsByDepth(std::string& text) {
  BarTable barOpen{};
  int openCount = 0;
  int closeCount = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    i = QuotedTextEnd(text, i);
    char c = text[i];
    if (IsAsciiLetter(c) && i >= 2 && text[i - 1] == '*') {
      text.erase(i - 1, 1);
      --i;
    } else if (c == '(') {
      ++openCount;
    } else if (c == ')') {
      if (++closeCount > openCount) break;
    } else if (c == '|') {
      int depth = openCount - closeCount;
      // Deeper nesting than the table covers is left as it stands.
      if (depth > kMaxBarDepth) break;
      barOpen[depth] = !barOpen[depth];
      if (!barOpen[depth]) {
        if (i + 2 < text.size() && text[i + 1] == '*' && !IsArithmeticOperator(text[i + 2])) {
          text.erase(i + 1, 1);
        }
      } else if (i >= 1 && text[i - 1] == '*') {
        text.erase(i - 1, 1);
        --i;
      }
    }
  }
}

void RemoveUnaryPlus(std::string& text) {
  std::size_t p = text.find('+');
  while (p != std::string::npos) {
    if (p == 0 || IsArithmeticOperator(text[p - 1])) text.erase(p, 1);
    p = text.find('+', p + 1);
  }
}

// Leading zeros go and a bare point gets its zero; a digit right after a
// point is a decimal and keeps everything that follows it.
void TidyLeadingZeros(std::string& text) {
  if (!text.empty() && text[0] == '.') text.insert(0, "0");
  for (std::size_t p = 0; p + 1 < text.size(); ++p) {
    bool startOfNumber = true;
    if (text[p] == '.' && (p == 0 || !IsDigit(text[p - 1]))) {
      text.insert(p, "0");
      continue;
    }
    while (IsDigit(text[p]) && p + 2 < text.size()) {
      if (p > 0 && text[p - 1] == '.') startOfNumber = false;
      if (startOfNumber && text[p] == '0' && IsDigit(text[p + 1])) {
        text.erase(p, 1);
      } else {
        startOfNumber = false;
        ++p;
      }
    }
  }
}

// Only the digits right after the point belong to its number: a "," or an
// exponent after them starts something else (0.5,10 keeps the zero of 10).
// A token's mantissa, whose digits run into its "$", keeps every digit.
void TrimTrailingZeros(std::string& text) {
  for (std::size_t point = text.find('.'); point != std::string::npos; point = text.find('.', point + 1)) {
    std::size_t after = point + 1;
    while (after < text.size() && IsDigit(text[after])) ++after;
    if (after < text.size() && text[after] == '$') continue;
    std::size_t end = after - 1;
    if (end == point || text[end] != '0') continue;
    while (text[end] == '0') text.erase(end--, 1);
    if (end == point) text.erase(point, 1);
  }
}

}  // namespace

int OperandEnd(const std::string& text, int p) {
  int length = static_cast<int>(text.size());
  if (length == 0) return 0;
  if (p < 1) p = 1;
  for (int i = p < length ? p + 1 : length; i <= length; ++i) {
    if (IsOperandDelimiter(text[i - 1])) return i - 1;
  }
  return length;
}

void StripProductSigns(std::string& text) {
  // Every rule removes a "*", so a text without one stays as it is.
  if (text.find('*') == std::string::npos) return;
  StripSignBeforeGroups(text);
  StripSignAfter(text, ')');
  StripSignAfter(text, '!');
  StripSignsByDepth(text);
}

void TidyNumberText(std::string& text, bool trailingZerosOnly) {
  if (!trailingZerosOnly) {
    RemoveUnaryPlus(text);
    TidyLeadingZeros(text);
  }
  TrimTrailingZeros(text);
}
