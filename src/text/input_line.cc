#include "text/input_line.h"

#include <cstdint>
#include <cstdio>

#include "platform/codepage.h"
#include "text/accepted_characters.h"

namespace {

bool IsAllowed(unsigned char c, InputCharacters allowed) {
  if (allowed == InputCharacters::kPrompt) return IsAcceptedCharacter(c, kPromptAcceptMask);
  return c >= 32 && c != 127;
}

std::string Hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// Code page 437 has ÷ and the middle dot, but as letters of text, not as the
// operators they stand for when they are pasted into a calculation.
int TypedCharacter(std::uint32_t code) {
  switch (code) {
    case 0x00D7: return '*';  // multiplication sign
    case 0x00F7: return '/';  // division sign
    case 0x2212: return '-';  // minus sign
    case 0x00B7: return '*';  // middle dot
    case '\t': return ' ';
    default: return UnicodeToCp437(code);
  }
}

std::string CharacterName(std::uint32_t code) {
  int shown = UnicodeToCp437(code);
  if (shown > 32 && shown != 127 && shown != '"')
    return "\"" + std::string(1, static_cast<char>(shown)) + "\"";
  return Hex("U+%04X", code);
}

bool CheckLineLength(std::size_t length, std::size_t limit, const std::string& unit, std::string& error) {
  if (length <= limit) return true;
  error = "Error: Line of " + std::to_string(length) + " " + unit + "; the limit is " +
          std::to_string(limit) + ".";
  return false;
}

bool TakeInputLine(const std::string& utf8, InputCharacters allowed, std::string& line, std::string& error) {
  line.clear();
  // Nearly every line is plain ASCII that needs no change at all.
  if (IsAscii(utf8)) {
    bool unchanged = true;
    for (char c : utf8)
      unchanged = unchanged && c != '\t' && IsAllowed(static_cast<unsigned char>(c), allowed);
    if (unchanged) {
      line = utf8;
      error.clear();
      return true;
    }
  }
  std::size_t column = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    ++column;
    std::uint32_t code = 0;
    if (!DecodeUtf8(utf8, i, code)) {
      error = "Error: Byte " + Hex("0x%02X", static_cast<unsigned char>(utf8[i])) + " at column " +
              std::to_string(column) + " is not UTF-8.";
      return false;
    }
    int c = TypedCharacter(code);
    if (c < 0 || !IsAllowed(static_cast<unsigned char>(c), allowed)) {
      error = "Error: Character " + CharacterName(code) + " at column " + std::to_string(column) +
              " is not accepted.";
      return false;
    }
    line += static_cast<char>(c);
  }
  error.clear();
  return true;
}
