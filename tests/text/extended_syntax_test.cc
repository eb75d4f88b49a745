/*
 * Checks the rewriting of typed expressions as plainer ones, first on text alone and then through
 * whole runs. Tables of input and expected text cover finding an operand, rewriting powers and
 * steps of one, and writing out omitted products. The runs show that juxtaposition works by
 * default, while ** and ++ need EXT ON first.
 */
#include "text/extended_syntax.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

struct Rewrite {
  std::string input, expected;
};

}  // namespace

// Positions count from 1. A position outside the text still gives an answer: in "12+345", 99 gives
// 4, the start of 345, and 0 gives 1. An unmatched closing parenthesis reaches back to the start.
TEST(ExtendedSyntax, OperandStartFindsTheOperandThatEndsAtP) {
  struct Case {
    std::string text;
    int p, expected;
  } cases[] = {
      {"12+345", 5, 4},  {"2*(3+4)", 7, 3}, {"(1)+(2)", 7, 5}, {"12+345", 0, 1}, {"12+345", 99, 4},
      {"(1+(2))", 7, 1}, {"2)", 2, 1},      {"5!", 2, 2},      {"", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OperandStart(c.text, c.p), c.expected) << c.text << " at " << c.p;
  }
}

// A step needs an operand before it, so "++++2" stays as it is. In "2+++3" the first two signs
// make the step and the third remains the sum.
TEST(ExtendedSyntax, RewritesPowersIncrementsAndDecrements) {
  const Rewrite cases[] = {
      {"2**3", "2^3"},          {"2**3**2", "2^3^2"},    {"X++", "(X+1)"},
      {"(2+3)++", "((2+3)+1)"}, {"5!++", "(5!+1)"},      {"(1+2)!++", "((1+2)!+1)"},
      {"x++*2", "(x+1)*2"},     {"2+++3", "(2+1)+3"},    {"2---3", "(2-1)-3"},
      {"-3++", "-(3+1)"},       {"X--", "(X-1)"},        {"A++-B--", "(A+1)-(B-1)"},
      {"++++2", "++++2"},       {"2**++--3", "2^++--3"}, {"2+-3", "2+-3"},
      {"2-+3", "2-+3"},         {"5----3", "5----3"},    {"", ""},
  };
  for (const Rewrite& c : cases) EXPECT_EQ(ApplyExtendedSyntax(c.input), c.expected) << c.input;
}

TEST(ExtendedSyntax, WritesTheProductsOfJuxtaposedOperands) {
  const std::string token = "[$1.5000000000000000$0000$]";
  const Rewrite cases[] = {
      {"2(3)", "2*(3)"},
      {"(2)3", "(2)*3"},
      {"(2)(3)", "(2)*(3)"},
      {"2.5(1)", "2.5*(1)"},
      {"2SIN(1)", "2*SIN(1)"},
      {"2|3|", "2*|3|"},
      {"|2|3", "|2|*3"},
      {"|2||3|", "|2|*|3|"},
      {"SIN|3|", "SIN|3|"},
      {"3!2", "3!*2"},
      {"3!SIN(1)", "3!*SIN(1)"},
      {"MEAN(3!,2)", "MEAN(3!,2)"},
      {"5%2", "5%*2"},
      {"(2)|3|", "(2)*|3|"},
      {"|2|(3)", "|2|*(3)"},
      {"30'X", "30'*X"},
      {"SIN(1)COS(1)", "SIN(1)*COS(1)"},
      {"2)(3", "2)*(3"},
      {"|2|)|3|", "|2|)|3|"},
      {"X2", "X2"},
      {")" + token + "(", ")*" + token + "*("},
      {"|1|" + token, "|1|*" + token},
      {"2+3", "2+3"},
      {"", ""},
  };
  for (const Rewrite& c : cases) EXPECT_EQ(InsertImplicitProducts(c.input), c.expected) << c.input;
}

// The whole text must come back unchanged: even "|4|5", after the nesting has closed, gets no
// product, though a shallow "|2|3" becomes "|2|*3".
TEST(ExtendedSyntax, StaysInsideTheBarTableWhenNestedTooDeep) {
  std::string deep = std::string(150, '(') + "2|3|" + std::string(150, ')') + "|4|5";
  std::string rewritten = InsertImplicitProducts(deep);
  EXPECT_EQ(rewritten, std::string(150, '(') + "2|3|" + std::string(150, ')') + "|4|5");
}

TEST(ExtendedSyntaxEndToEnd, JuxtapositionAndTheExtendedSyntax) {
  EXPECT_EQ(RunPlain("2(3)\n").output, "2(3)\n2*3\n6\n\n");
  EXPECT_EQ(RunPlain("2**3\n").output, "This is not a valid expression.\n\n");
  EXPECT_TRUE(RunPlain("EXT ON\n2**3\n").output.ends_with("2^3\n8\n\n"));
  EXPECT_TRUE(RunPlain("SET X=2\nEXT ON\nX++\n").output.ends_with("(2+1)\n3\n\n"));
}
