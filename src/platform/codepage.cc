/*
 * Converts text between UTF-8 and single code page 437 bytes, one code point at a time. Codes
 * below 128 are the same in both, so only the upper half needs the table: going to Unicode indexes
 * it, coming back searches it. Utf8ToCp437 validates the whole text before converting, which is
 * why its loop can ignore DecodeUtf8's result.
 */
#include "platform/codepage.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Unicode code points of code page 437 bytes 128 to 255. Byte 245 is the
// section sign (as in code page 850), not the lower half of the integral: the
// editor accepts it as 245 among the typed characters.
constexpr std::array<std::uint16_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x00A7, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

}  // namespace

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // Three bytes carry 4, 6 and 6 bits: 0x221A becomes E2 88 9A. A code above 0xFFFF does not fit
    // this form.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool DecodeUtf8(const std::string& text, std::size_t& i, std::uint32_t& code) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  // A continuation byte in the lead's place has length 0; a sequence cut off by the end of the
  // text is refused before its missing bytes are read.
  if (length == 0 || i + length > text.size()) return false;
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length, the smallest code that needs that many bytes: C0 80 decodes to 0, below
  // 0x80, and is refused as overlong.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  i += length;
  return true;
}

char32_t Cp437ToUnicode(unsigned char c) { return c < 0x80 ? c : kHighHalf[c - 0x80]; }

int UnicodeToCp437(char32_t code) {
  if (code < 0x80) return static_cast<int>(code);
  // The position gives the byte: 0x00E9 stands at index 2, so the result is 130.
  for (std::size_t k = 0; k < kHighHalf.size(); ++k) {
    if (kHighHalf[k] == code) return static_cast<int>(k + 0x80);
  }
  return -1;
}

bool IsAscii(std::string_view text) {
  // Eight bytes at a time: every line read from a file is looked at.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::uint64_t seen = 0;
  std::size_t i = 0;
  for (; i + sizeof seen <= text.size(); i += sizeof seen) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    // OR keeps every high bit met, so a single test after both loops answers for the whole text.
    seen |= word;
  }
  for (; i < text.size(); ++i) seen |= static_cast<unsigned char>(text[i]);
  return (seen & kHighBits) == 0;
}

bool IsValidUtf8(const std::string& text) {
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (!DecodeUtf8(text, i, code)) return false;
  }
  return true;
}

std::string Utf8ToCp437(const std::string& utf8) {
  // Nearly every line read is plain ASCII, which is the same in both.
  if (IsAscii(utf8)) return utf8;
  // One malformed sequence leaves the whole text as it is, never half converted.
  if (!IsValidUtf8(utf8)) return utf8;
  std::string out;
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    DecodeUtf8(utf8, i, code);
    int c = UnicodeToCp437(code);
    if (c >= 0) out += static_cast<char>(c);
  }
  return out;
}

std::string Cp437ToUtf8(const std::string& cp437) {
  std::string out;
  // Only a lower bound, since bytes from 128 up grow to two or three.
  out.reserve(cp437.size());
  for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<unsigned char>(c)));
  return out;
}
