#include "eval/operator_steps.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "eval/binary_operators.h"
#include "eval/postfix_operators.h"
#include "test_support.h"
#include "text/characters.h"
#include "text/number_token.h"

namespace {

// Operands, some of them signed, and operators in turn, with one in
// `othersOneIn` of them followed by any of the rest: more signs,
// postfix marks with their minutes and seconds, bracket groups, commas,
// quoted texts and stray characters, so that the steps meet texts of every
// form, well formed or not, and most of them run for many steps.
std::string RandomText(std::mt19937& generator, std::size_t length, unsigned othersOneIn) {
  static constexpr std::array<std::string_view, 12> kOperands = {
      "1", "2", "12", "1.5", "7", "2.5", "3!", "50%", "4", "2'", "3", "30" DEGREE_SIGN_TEXT};
  static constexpr std::array<std::string_view, 12> kOperators = {"+", "-", "*", "+", "-",   "*",
                                                                  "+", "-", "*", "/", "^2+", "*-"};
  static constexpr std::array<std::string_view, 19> kOthers = {"[-2]^2",
                                                               "^",
                                                               "^0.5",
                                                               "!",
                                                               "%",
                                                               "'",
                                                               "''",
                                                               DEGREE_SIGN_TEXT "15'36''",
                                                               DEGREE_SIGN_TEXT,
                                                               ",",
                                                               "\"X+1\"",
                                                               "-",
                                                               "+-",
                                                               "[-",
                                                               "]",
                                                               "[",
                                                               "$",
                                                               "\"",
                                                               "1-1"};
  static constexpr std::array<std::string_view, 3> kSigns = {"-", "+", "-+"};
  std::string text;
  while (text.size() < length) {
    if (generator() % 6 == 0) text += kSigns[generator() % kSigns.size()];
    if (generator() % 5 == 0) {
      // A token of any sign and size, as earlier steps write them.
      const Number half = static_cast<Number>(static_cast<int>(generator() % 2001) - 1000) / 2;
      text += MakeToken(generator() % 16 == 0 ? half * 1e20L : half);
    } else {
      text += kOperands[generator() % kOperands.size()];
    }
    if (generator() % othersOneIn == 0) text += kOthers[generator() % kOthers.size()];
    text += kOperators[generator() % kOperators.size()];
  }
  return text;
}

// The step made on the whole text, as it was before the steps kept anything:
// each segment is scanned for its operators, and the operation is made on the
// whole segment.
bool WholeSegmentStep(std::string& segment, std::string& error) {
  if (segment.empty() || segment.front() == '"') return false;
  constexpr std::size_t none = std::string::npos;
  std::size_t factorial = none, percent = none, degree = none, minute = none, power = none, product = none,
              sum = none;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    auto first = [i](std::size_t& place) { place = place == none ? i : place; };
    switch (segment[i]) {
      case '!': first(factorial); break;
      case '%': first(percent); break;
      case kDegreeSign: first(degree); break;
      case '\'': first(minute); break;
      case '^': power = i; break;
      case '*':
      case '/': first(product); break;
      case '+':
      case '-': first(sum); break;
      default: break;
    }
  }
  if (factorial != none) return FactorialStep(segment, factorial, error), true;
  if (percent != none) return PercentStep(segment, percent, error), true;
  if (degree != none) return DegreeStep(segment, degree, error), true;
  if (minute != none) return MinuteStep(segment, minute, error), true;
  const std::size_t binary = power != none ? power : product != none ? product : sum;
  return binary != none && BinaryStep(segment, binary, error) != none;
}

bool WholeTextStep(std::string& text, std::string& error) {
  error.clear();
  std::vector<std::string> segments(1);
  for (char c : text) {
    if (c == ',') {
      segments.emplace_back();
    } else {
      segments.back() += c;
    }
  }
  bool made = false;
  for (std::string& segment : segments) {
    error.clear();
    made = WholeSegmentStep(segment, error) || made;
    if (!error.empty()) break;
  }
  if (!made) return false;
  text = segments.front();
  for (std::size_t i = 1; i < segments.size(); ++i) text += "," + segments[i];
  return true;
}

}  // namespace

// The steps keep their text and the places of its operators from one step to
// the next, and make each operation on the text before its end. Every step
// must be the one made on the whole text: whether one was made, its error,
// its text.
TEST(OperatorSteps, EveryStepIsTheStepMadeOnTheWholeText) {
  PlainFixtureConsole console;
  std::mt19937 generator(30);
  for (int round = 0; round < 3000; ++round) {
    // Every tenth text is long, and mostly well formed, so that its steps run
    // far into it.
    const bool longText = round % 10 == 0;
    const std::string start =
        RandomText(generator, 1 + generator() % (longText ? 3000 : 120), longText ? 300 : 12);
    OperatorSteps steps(start);
    std::string fresh = start;
    for (std::size_t step = 0; step < 4 * start.size() + 16; ++step) {
      std::string error;
      std::string freshError;
      const bool made = steps.Next(error);
      ASSERT_EQ(made, WholeTextStep(fresh, freshError)) << start << "\nafter " << step << " steps";
      ASSERT_EQ(error, freshError) << start << "\nafter " << step << " steps";
      ASSERT_EQ(steps.Text(), fresh) << start << "\nafter " << step << " steps";
      if (!made || !error.empty()) break;
    }
  }
}
