#pragma once
// The characters a typed line may hold, by the bits of an accept mask.

#include <cstdint>

// The accept mask of the prompt.
inline constexpr std::uint32_t kPromptAcceptMask = 0xFFFFF1FE;
inline constexpr int kPromptMaxLength = 234;

// True when `mask` accepts the character as typed text.
bool IsAcceptedCharacter(unsigned char c, std::uint32_t acceptMask);
