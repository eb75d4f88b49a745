#include "eval/step_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

// Every rule of the notes, end to end: the lines typed after EXPLAIN ON, and
// the steps with their notes as piped output shows them.

namespace {

struct Case {
  std::string line;
  std::vector<std::string> steps;  // after the line as typed
};

// The expression, each step on its line and the empty line after them.
std::string Shown(const Case& c) {
  std::string text = c.line + "\n";
  for (const std::string& step : c.steps) text += step + "\n";
  return text + "\n";
}

const char kProducts[] = ": products and quotients before sums, left to right";
const char kSums[] = ": sums and differences, left to right";
const char kPowers[] = ": powers first, from the right";

}  // namespace

TEST(StepNotes, EveryRuleSaysWhatItsStepWorkedOut) {
  const std::string p = kProducts;
  const std::vector<Case> cases = {
      {"2(3+4)", {"2*7  <- 3+4 = 7: the innermost group first", "14  <- 2*7 = 14" + p}},
      {"(2+3*4)5",
       {"(2+12)5  <- 3*4 = 12" + p, "14*5  <- 2+12 = 14: the innermost group first", "70  <- 14*5 = 70" + p}},
      {"|-3|", {"3  <- |-3| = 3: absolute value"}},
      {"|3-5|", {"2  <- 3-5 = -2: the innermost group first; |-2| = 2: absolute value"}},
      {"5!", {"120  <- 5! = 120: factorial"}},
      {"(-0.5)!", {"1.7725  <- (-0.5)! = 1.7725: factorial"}},
      {"50%", {"0.5  <- 50% = 0.5: percent"}},
      {"30\xC2\xB0", {"0.5236  <- 30\xC2\xB0 = 0.5236: degrees to radians"}},
      {"30\xC2\xB0"
       "15'36''",
       {"0.5281  <- 30\xC2\xB0"
        "15'36'' = 0.5281: degrees to radians"}},
      {"90'", {"0.0262  <- 90' = 0.0262: minutes to radians"}},
      {"3600''", {"0.0175  <- 3600'' = 0.0175: seconds to radians"}},
      {"2^3^2", {"2^9  <- 3^2 = 9" + std::string(kPowers), "512  <- 2^9 = 512" + std::string(kPowers)}},
      {"(1-3)^2",
       {"(-2)^2  <- 1-3 = -2: the innermost group first", "4  <- (-2)^2 = 4" + std::string(kPowers)}},
      {"-2^2", {"-4  <- 2^2 = 4" + std::string(kPowers)}},
      // The "-" of a difference is no sign of the product after it.
      {"8-3*2", {"8-6  <- 3*2 = 6" + p, "2  <- 8-6 = 2" + std::string(kSums)}},
      {"8-3*-2", {"8+6  <- 3*-2 = -6" + p, "14  <- 8+6 = 14" + std::string(kSums)}},
      {"-3*2", {"-6  <- -3*2 = -6" + p}},
      {"1/3", {"0.3333  <- 1/3 = 0.3333" + p}},
      // One line of digits around one operator takes the whole-number path.
      {"2+12", {"14  <- 2+12 = 14" + std::string(kSums)}},
      {"SIN(30\xC2\xB0)",
       {"SIN(0.5236)  <- 30\xC2\xB0 = 0.5236: degrees to radians",
        "0.5  <- SIN(0.5236) = 0.5: the function SIN"}},
      // A step that works out one operation in each argument names them all.
      {"MEAN(1+2,3*4)",
       {"MEAN(3,12)  <- 1+2 = 3" + std::string(kSums) + "; 3*4 = 12" + p,
        "7.5  <- MEAN(3,12) = 7.5: the function MEAN"}},
      {"VAL(\"X^2\",3)", {"9  <- VAL of X^2 at 3 = 9"}},
      {"DERIV(\"X^3\",2)", {"12  <- DERIV of X^3 at 2 = 12"}},
      {"INT(\"X^2\",0,3)", {"9  <- INT of X^2 from 0 to 3 = 9"}},
      // Rewrites that compute nothing.
      {"2(3)", {"2*3  <- an implicit product written out", "6  <- 2*3 = 6" + p}},
      {"-(-3)", {"+3  <- signs combined: like signs give +, unlike signs give -"}},
      {"(0.5)!", {"0.5!  <- a single value needs no brackets", "0.8862  <- 0.5! = 0.8862: factorial"}},
      // A sign merged where no step shows it is told with the next step.
      {"(-(-3))^2",
       {"+3^2  <- signs combined: like signs give +, unlike signs give -",
        "+9  <- 3^2 = 9" + std::string(kPowers)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunPlain("EXPLAIN ON\n" + c.line + "\n").output, "Explanations are ON.\n\n" + Shown(c))
        << c.line;
  }
}

// Values in notes have the decimals that the steps show.
TEST(StepNotes, ValuesHaveTheShownDecimals) {
  EXPECT_EQ(RunPlain("DEC 2\nEXPLAIN ON\n1/3*3\n").output,
            "Current decimals to show are now 2.\n\nExplanations are ON.\n\n1/3*3\n"
            "0.33*3  <- 1/3 = 0.33" +
                std::string(kProducts) + "\n1  <- 0.33*3 = 1" + kProducts + "\n\n");
}

// Off, the steps are as they always were; errors carry no note.
TEST(StepNotes, OffOrFailedStepsHaveNone) {
  EXPECT_EQ(RunPlain("EXPLAIN ON\nEXPLAIN OFF\n2(3+4)\n").output,
            "Explanations are ON.\n\nExplanations are OFF.\n\n2(3+4)\n2*7\n14\n\n");
  EXPECT_EQ(RunPlain("EXPLAIN ON\n2+1/0\n").output,
            "Explanations are ON.\n\n2+1/0\nError: Division by zero.\n\n");
}
