#include "eval/trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "text/number_token.h"

namespace {

constexpr Number kNone = 99;

// The argument a token holds for k*pi/12, made the way the degree mark
// makes it.
Number Twelfths(int k) { return TokenValue(MakeToken(15.0L * k / 180 * kPi)); }

// The exact values at k*pi/12, k = 0 to 23, where they are 0, 1/2 or 1.
constexpr Number kSine[24] = {0, kNone, 0.5L,  kNone, kNone, kNone, 1,  kNone, kNone, kNone, 0.5L,  kNone,
                              0, kNone, -0.5L, kNone, kNone, kNone, -1, kNone, kNone, kNone, -0.5L, kNone};

TEST(Trigonometry, SineAndCosineAreExactAtTheMultiplesOfFifteenDegrees) {
  for (int k = -96; k <= 96; ++k) {
    const Number x = Twelfths(k);
    const Number sine = kSine[(k % 24 + 24) % 24];
    const Number cosine = kSine[((k + 6) % 24 + 24) % 24];
    // sin 45° = sqrt(2)/2 and the like stay the library's.
    EXPECT_EQ(Sine(x), sine != kNone ? sine : std::sin(x)) << k * 15 << " degrees";
    EXPECT_EQ(Cosine(x), cosine != kNone ? cosine : std::cos(x)) << k * 15 << " degrees";
  }
}

TEST(Trigonometry, TangentsAndReciprocalsAreExactOrFailAtTheirPoles) {
  using Function = Number (*)(Number, std::string&);
  struct Case {
    Function function;
    int degrees;
    Number expected;  // kNone: a pole
  };
  const Case cases[] = {
      {Tangent, 0, 0},     {Tangent, 45, 1},      {Tangent, 90, kNone}, {Tangent, 135, -1},
      {Tangent, 180, 0},   {Tangent, 270, kNone}, {Tangent, -315, 1},   {Cotangent, 0, kNone},
      {Cotangent, 45, 1},  {Cotangent, 90, 0},    {Cotangent, 135, -1}, {Cotangent, 270, 0},
      {Secant, 0, 1},      {Secant, 60, 2},       {Secant, 90, kNone},  {Secant, 180, -1},
      {Secant, 240, -2},   {Cosecant, 90, 1},     {Cosecant, -30, -2},  {Cosecant, 180, kNone},
      {Cosecant, 270, -1}, {Cosecant, 150, 2},
  };
  for (const Case& c : cases) {
    std::string error;
    const Number value = c.function(Twelfths(c.degrees / 15), error);
    EXPECT_EQ(error, c.expected == kNone ? "Error: Overflow." : "") << c.degrees << " degrees";
    EXPECT_EQ(value, c.expected == kNone ? 0 : c.expected) << c.degrees << " degrees";
  }
}

// Off the multiples, and beyond 10^9 where an argument is meant as itself,
// the library's values stand: COS(1E15) is cos 10^15, not the cosine of the
// multiple of pi/12 that its seventeen digits happen to match.
TEST(Trigonometry, EveryOtherArgumentKeepsTheLibrarysValue) {
  for (Number x : {TokenValue(MakeToken(30.5L / 180 * kPi)), 0.5L, 1e-30L, -2.0L, 1e15L, -1e15L, 1e30L,
                   TokenValue(MakeToken(kPi + 1e-15L))}) {
    EXPECT_EQ(Sine(x), std::sin(x)) << static_cast<double>(x);
    EXPECT_EQ(Cosine(x), std::cos(x)) << static_cast<double>(x);
    std::string error;
    EXPECT_EQ(Tangent(x, error), std::sin(x) / std::cos(x)) << static_cast<double>(x);
  }
  EXPECT_TRUE(std::signbit(Sine(-0.0L)));
}

}  // namespace
