#pragma once
// Lines that come from outside the editor (standard input, script files) are
// taken only as they stand: a line that the program would have to change to
// read is refused with a message, never quietly altered.

#include <cstddef>
#include <cstdint>
#include <string>

// Which characters a line may hold.
enum class InputCharacters {
  kPrompt,  // only what the prompt's editor accepts from the keyboard
  kScript,  // every printable character of the code page
};

// The code page character that a typed or pasted character stands for: Tab
// is a space, and the signs pasted from documents, × ÷ − and the middle dot,
// are read as * / - *. -1 when the code page has no place for it.
int TypedCharacter(std::uint32_t code);

// How a refusal names a character: in double quotes where the code page can
// show it, as its code point (U+2713) otherwise.
std::string CharacterName(std::uint32_t code);

// Converts the UTF-8 line `utf8` to the program's code page in `line`, each
// character read as TypedCharacter reads it. Returns false, with a message that names the
// problem and its column in `error`, for a byte that is not UTF-8 or a
// character that `allowed` refuses.
bool TakeInputLine(const std::string& utf8, InputCharacters allowed, std::string& line, std::string& error);

// False, with a message that names both, when `length` is above `limit`;
// `unit` names what was counted ("characters", "bytes").
bool CheckLineLength(std::size_t length, std::size_t limit, const std::string& unit, std::string& error);
