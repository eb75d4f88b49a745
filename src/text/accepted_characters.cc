#include "text/accepted_characters.h"

#include <array>
#include <iterator>
#include <string_view>

#include "text/characters.h"

namespace {

struct CharacterClass {
  std::string_view characters;
  std::uint32_t bit;
};

// Every typed character the editor can accept, by the mask bit that admits it.
constexpr CharacterClass kCharacterClasses[] = {
    {"0123456789", 1u << 1},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 1u << 2},
    {" ", 1u << 3},
    {",", 1u << 4},
    {".", 1u << 5},
    {"!%'" DEGREE_SIGN_TEXT, 1u << 6},
    {"*+-/=^", 1u << 7},
    {"()|", 1u << 8},
    {"\x82\x85\x8A\x8D\x95\x97", 1u << 9},
    {"#$&:;<>?[\\]_@\x87\x9C\xF5", 1u << 10},
    {"\"", 1u << 12},
};

// The bit of each byte's class, the first class that holds it; 0 for none.
// A typed line is checked byte by byte: one look-up each.
constexpr std::array<std::uint32_t, 256> kClassBits = [] {
  std::array<std::uint32_t, 256> bits{};
  for (auto group = std::rbegin(kCharacterClasses); group != std::rend(kCharacterClasses); ++group) {
    for (char c : group->characters) bits[static_cast<unsigned char>(c)] = group->bit;
  }
  return bits;
}();

}  // namespace

bool IsAcceptedCharacter(unsigned char c, std::uint32_t acceptMask) {
  return (kClassBits[c] & acceptMask) != 0;
}
