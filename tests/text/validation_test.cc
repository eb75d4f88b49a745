/*
 * Checks which expressions the validator accepts, from single numbers to nested groups, bars,
 * quotes and degree marks, and how deep they may nest. A final run through the whole program shows
 * what a refused line prints.
 */
#include "text/validation.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

TEST(Validation, AcceptsWellFormedExpressions) {
  // The degree rows are split into two literals because a hex escape takes in every hex digit that
  // follows, so "\xF830" would not be the degree sign and 30.
  const std::string valid[] = {
      "2+3",
      "-5",
      "+5",
      ".5",
      "3*-2",
      "3^(-2)",
      "(-2)!",
      "MEAN(1,2,3)",
      "SIN(1)+sin(2)",
      "SIN|2|",
      "SINSIN(1)",
      "|5|!",
      "|-2|",
      "(|2|)",
      "asin(1)*Dispr(2,1)",
      "(1.5000*10^-7)",
      "12\xF8"
      "30'",
      "12\xF8"
      "30'15''",
      "30'15''+20\xF8",
      "20\xF8+30'15''",
      "15''",
      "VAL(\"X^2\",3)",
      "2*\"abc\"",
      "2*(3)",
      "(5)*2",
      "|2|*|3|",
      "2.5*(1)",
      "5%",
      "3!*2",
      "(2)^-1",
      "|(|2|)*3|",
  };
  for (const std::string& input : valid) EXPECT_TRUE(IsValidExpression(input)) << input;
}

// A product with a group needs its sign: "2(3)" is refused though "2*(3)" passes. A signed number
// may follow "*" but not "+" or "-", and bars may not cross parentheses, as in "|(2|)".
TEST(Validation, RefusesMalformedExpressions) {
  const std::string invalid[] = {
      "",
      "+",
      "-",
      "!",
      "--5",
      "2+*3",
      "2**3",
      "2^^3",
      "2*/3",
      "2+-3",
      "2-+3",
      "5!!",
      "5%3",
      "5.",
      "1.5.3",
      "12\xF8"
      "30",
      "()",
      "(*2)",
      "(1,,2)",
      ",2",
      "2,",
      "||",
      "|(2|)",
      "||2|*3|",
      "|2",
      "(2",
      "2)",
      ")2(",
      "x+1",
      "1E5",
      "2*\"abc",
      "2(3)",
      "(5)2",
      "*2",
      "^2",
      "|*2|",
      "2|3",
      "(2)3",
      "SIN",
      "SIN 1",
      "ASINSIN(1)",  // ASIN is looked for before SIN: taking SIN out twice leaves the A
      "2 +3",
      "[$1.5000000000000000$0000$]",
  };
  for (const std::string& input : invalid) EXPECT_FALSE(IsValidExpression(input)) << input;
}

TEST(Validation, RefusesNestingDeeperThanTheBarTable) {
  // Puts one pair of bars inside the given number of parentheses, so a depth of 2 gives "((|1|))".
  auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '(') + "|1|" +
           std::string(static_cast<std::size_t>(depth), ')');
  };
  EXPECT_TRUE(IsValidExpression(nested(kMaxBarDepth)));
  EXPECT_FALSE(IsValidExpression(nested(kMaxBarDepth + 1)));
  EXPECT_FALSE(IsValidExpression(nested(117)));
}

// ANS still prints 0 after the refused line, so the failure stored no result.
TEST(ValidationEndToEnd, AnInvalidLineIsReportedAndLeavesAnsAlone) {
  EXPECT_EQ(RunPlain("2+*3\nANS\n").output, "This is not a valid expression.\n\n0\n\n");
}
