#include "platform/random.h"

namespace {
std::uint64_t state = 0x853C49E6748FEA9BULL;
}

void SeedRandom(std::uint32_t seed) { state = seed; }

long double NextRandom() {
  // splitmix64: small, fast and good enough for dice.
  state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<long double>(z >> 11) / 9007199254740992.0L;  // 53 bits over 2^53
}
