// Results checked against arithmetic done by hand, one table per kind of
// fault that once gave a wrong number, with the neighbours that were right
// and must stay right. Lines go in at the prompt; the text shown comes out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

struct Transcript {
  std::string input;   // lines, each ending in "\n"
  std::string output;  // everything shown
};

void ExpectTranscripts(const std::vector<Transcript>& cases) {
  for (const Transcript& c : cases) EXPECT_EQ(RunPlain(c.input).output, c.output) << c.input;
}

// Exact decimals read back exactly: 0.5 is one half, and halves round away
// from zero (sqrt(pi)/2 = 0.88623, sqrt(pi) = 1.77245, 1.5! = 0.75 sqrt(pi)).
TEST(ExactResults, PowersOfTenAreExact) {
  ExpectTranscripts({
      {"(1/2)!\n", "(1/2)!\n0.5!\n0.8862\n\n"},
      {"(0-1/2)!\n", "(0-1/2)!\n(0-0.5)!\n(-0.5)!\n1.7725\n\n"},
      {"(3/2)!\n", "(3/2)!\n1.5!\n1.3293\n\n"},
      {"1.5!\n", "1.5!\n1.3293\n\n"},
      {"VAL(\"X-0.5\",0.5)\n", "VAL(\"X-0.5\",0.5)\n0\n\n"},
      {"VAL(\"X-0.1\",0.1)\n", "VAL(\"X-0.1\",0.1)\n0\n\n"},
      {"VAL(\"X*10\",0.1)\n", "VAL(\"X*10\",0.1)\n1\n\n"},
      {"DEC 1\n1/4\n", "Current decimals to show are now 1.\n\n1/4\n0.3\n\n"},
      {"DEC 1\n0-1/4\n", "Current decimals to show are now 1.\n\n0-1/4\n0-0.3\n-0.3\n\n"},
      {"DEC 1\n3/4\n", "Current decimals to show are now 1.\n\n3/4\n0.8\n\n"},
      {"DEC 2\n1/8\n", "Current decimals to show are now 2.\n\n1/8\n0.13\n\n"},
      {"DEC 1\n536.85*1\n", "Current decimals to show are now 1.\n\n536.85*1\n536.9\n\n"},
      {"DEC 1\n52.45*1\n", "Current decimals to show are now 1.\n\n52.45*1\n52.5\n\n"},
      {"DEC 1\n0.35*1\n", "Current decimals to show are now 1.\n\n0.35*1\n0.4\n\n"},
      {"DEC 2\n2.675/1\n", "Current decimals to show are now 2.\n\n2.675/1\n2.68\n\n"},
  });
}

TEST(ExactResults, ANumberAfterACommaKeepsItsZeros) {
  // Ten trapezoids of X^2 over [0.5,1]: 7/24 + 0.05^2/12 * 0.5 * 2 = 0.291875.
  ExpectTranscripts({
      {"MEAN(0.5,10)\n", "MEAN(0.5,10)\n5.25\n\n"},
      {"MEAN(0.5,1)\n", "MEAN(0.5,1)\n0.75\n\n"},
      {"MEAN(1.50,20)\n", "MEAN(1.5,20)\n10.75\n\n"},
      {"MEAN(10.0,2)\n", "MEAN(10,2)\n6\n\n"},
      {"INT(\"X^2\",0.5,1,10)\n", "INT(\"X^2\",0.5,1,10)\n0.2919\n\n"},
  });
}

TEST(ExactResults, AMinusBeforeANegativeValueOfAFunctionText) {
  ExpectTranscripts({
      {"VAL(\"-X\",-3)\n", "VAL(\"-X\",-3)\n3\n\n"},
      {"VAL(\"-X\",-2.5)\n", "VAL(\"-X\",-2.5)\n2.5\n\n"},
      {"VAL(\"-X\",2)\n", "VAL(\"-X\",2)\n-2\n\n"},
      // sqrt(4.5) = 2.12132
      {"SQRT(-(0-4.5))\n", "SQRT(-(0-4.5))\nSQRT(+4.5)\n2.1213\n\n"},
      // The negated variable's value is shown as the result.
      {"SET Y=0-3.5\n-Y\nANS*2\n", "0-3.5\n-3.5\nVariable Y setted.\n\n-((-3.5))\n+3.5\n\n3.5*2\n7\n\n"},
  });
}

TEST(ExactResults, ASignBeforeThePowerOfAGroup) {
  ExpectTranscripts({
      {"-(-2)^3\n", "-(-2)^3\n8\n\n"},
      {"10/-(-2)^3\n", "10/-(-2)^3\n10/8\n1.25\n\n"},
      {"-(-2)^3*2\n", "-(-2)^3*2\n8*2\n16\n\n"},
      {"2*-(-2)^3\n", "2*-(-2)^3\n2*8\n16\n\n"},
      {"2^-(-1)^3\n", "2^-(-1)^3\n2^1\n2\n\n"},
      {"-(-2)^2\n", "-(-2)^2\n-4\n\n"},
      {"2-(-2)^3\n", "2-(-2)^3\n2--8\n10\n\n"},
  });
}

TEST(ExactResults, ProductsAfterABarOrAnAngleMark) {
  // 30 degrees = 0.5236 rad; 30 minutes = 0.0087 rad.
  ExpectTranscripts({
      {"|3|*(-3)\n", "|3|(-3)\n3*-3\n-9\n\n"},
      {"|3|(-3)\n", "|3|(-3)\n3*-3\n-9\n\n"},
      {"|3|*(3)\n", "|3|(3)\n3*3\n9\n\n"},
      {"|-3|(2)\n", "|-3|(2)\n3*2\n6\n\n"},
      {"2|(-3)|\n", "2|(-3)|\n2*3\n6\n\n"},
      {"30\xC2\xB0*(-2)\n", "30\xC2\xB0(-2)\n30\xC2\xB0*-2\n0.5236*-2\n-1.0472\n\n"},
      {"30'*(-2)\n", "30'(-2)\n30'*-2\n0.0087*-2\n-0.0175\n\n"},
  });
}

// Found by comparing generated expressions with exact arithmetic: a sign
// left before a group's value by an earlier step meets a bar or a minus.
TEST(ExactResults, SignsLeftBeforeAValueMeetBarsAndMinusSigns) {
  ExpectTranscripts({
      // 3 * -(1/100) = -0.03, its absolute value negated.
      {"-|(-(-3)*-ABS(100)^-1)|\n",
       "-|(-(-3)*-ABS(100)^-1)|\n-|(+3*-100^-1)|\n-|(+3*-0.01)|\n-|-0.03|\n-0.03\n\n"},
      // -(-1.5)^3 = 3.375, and 3 / 3.375 = 0.88889.
      {"3/|(-VAL(\"|X|*(-1)\",1.5)^3)|\n",
       "3/|(-VAL(\"|X|*(-1)\",1.5)^3)|\n3/|(-(-1.5)^3)|\n3/|+3.375|\n3/3.375\n0.8889\n\n"},
      {"-|(-(0-3)*2)|\n", "-|(-(0-3)2)|\n-|(+3*2)|\n-|+6|\n-6\n\n"},
      {"2*-|(-(0-3)*2)|\n", "2*-|(-(0-3)2)|\n2*-|(+3*2)|\n2*-|+6|\n2*-6\n-12\n\n"},
  });
}

TEST(ExactResults, ProductSignsInsideAFunctionTextStay) {
  ExpectTranscripts({
      {"SET A=2\nVAL(\"A*X\",3)\n", "2\nVariable A setted.\n\nVAL(\"A*X\",3)\n6\n\n"},
      {"VAL(\"2*(X+1)\",3)\n", "VAL(\"2*(X+1)\",3)\n8\n\n"},
      {"VAL(\"X*SIN(0)\",3)\n", "VAL(\"X*SIN(0)\",3)\n0\n\n"},
  });
}

TEST(ExactResults, ATextThatIsNoNumberIsNoResult) {
  ExpectTranscripts({
      {"7\n2,3\nANS+1\n", "7\n\n2,3\nThis is not a valid expression.\n\n7+1\n8\n\n"},
      {"2*\"1+1\"\n", "2*\"1+1\"\nThis is not a valid expression.\n\n"},
      {"\"1+1\"\n", "\"1+1\"\nThis is not a valid expression.\n\n"},
      {"MEAN(2,3)\n", "MEAN(2,3)\n2.5\n\n"},
  });
}

TEST(ExactResults, APowerFormNeverHasAMantissaOfTen) {
  ExpectTranscripts({
      {"999999*10^15\n", "999999*10^15\n999999*1000000000000000\n(1*10^21)\n\n"},
      {"-999999*10^15\n", "-999999*10^15\n-999999*1000000000000000\n(-1*10^21)\n\n"},
      {"999994*10^15\n", "999994*10^15\n999994*1000000000000000\n(9.9999*10^20)\n\n"},
      {"999999*10^-11\n", "999999*10^-11\n999999*(1*10^-11)\n(1*10^-5)\n\n"},
      {"99999*10^-10\n", "99999*10^-10\n99999*(1*10^-10)\n(9.9999*10^-6)\n\n"},
  });
}

TEST(ExactResults, ScriptsGiveTheSameResults) {
  TempDirectory directory;
  directory.Write(
      "sound.qel",
      "(1/2)!\r\nECHO ANS\r\nMEAN(0.5,10)\r\nECHO ANS\r\nVAL(\"-X\",-3)\r\nECHO ANS\r\n"
      "10/-(-2)^3\r\nECHO ANS\r\n|3|*(-3)\r\nECHO ANS\r\nSET A=2\r\nVAL(\"A*X\",3)\r\nECHO ANS\r\n"
      "2,3\r\nECHO ANS\r\n999999*10^15\r\nECHO ANS\r\nDEC 1\r\n1/4\r\nECHO ANS\r\n");
  EXPECT_EQ(RunPlain("EXEC sound.qel\n").output,
            "0.8862\n5.2500\n3\n1.2500\n(-9)\n6\nsound.qel:14: This is not a valid "
            "expression.\n6\n(1.0000*10^21)\n0.3\n\n");
}

}  // namespace
