#pragma once
// The uniform random generator on [0, 1), seeded explicitly.

#include <cstdint>

void SeedRandom(std::uint32_t seed);

// The next value, uniform on [0, 1).
long double NextRandom();
