#pragma once
// Conversion between UTF-8 (terminal, standard input and output, files) and
// the program's single-byte code page 437 text.

#include <cstdint>
#include <string>
#include <string_view>

// Characters without a code page 437 form are left out. Text that is not
// valid UTF-8 is taken as code page 437 bytes unchanged.
std::string Utf8ToCp437(const std::string& utf8);

std::string Cp437ToUtf8(const std::string& cp437);

// One character each way; -1 when the code point has no code page 437 form.
char32_t Cp437ToUnicode(unsigned char c);
int UnicodeToCp437(char32_t code);

// True when every byte is below 128: plain ASCII, the same text in both.
bool IsAscii(std::string_view text);

// True when the text is well-formed UTF-8.
bool IsValidUtf8(const std::string& text);

// Appends the UTF-8 form of a code point of the Basic Multilingual Plane.
void AppendUtf8(std::string& out, std::uint32_t code);

// Decodes the UTF-8 sequence at `i` into `code` and moves `i` past it; false,
// with `i` unchanged, when the sequence is malformed.
bool DecodeUtf8(const std::string& text, std::size_t& i, std::uint32_t& code);
