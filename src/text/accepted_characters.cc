#include "text/accepted_characters.h"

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

}  // namespace

bool IsAcceptedCharacter(unsigned char c, std::uint32_t acceptMask) {
  for (const CharacterClass& group : kCharacterClasses) {
    if (group.characters.find(static_cast<char>(c)) != std::string_view::npos)
      return (acceptMask & group.bit) != 0;
  }
  return false;
}
