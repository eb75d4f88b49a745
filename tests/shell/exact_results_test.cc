// Results checked against arithmetic done by hand, one table per kind of
// fault that once gave a wrong number, with the neighbours that were right
// and must stay right. Lines go in at the prompt; the text shown comes out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// One run at the prompt. The output is compared whole: the expression as echoed, the steps, the
// result and an empty line. A changed step or spacing therefore fails a case just as a wrong
// number does.
struct Transcript {
  std::string input;   // lines, each ending in "\n"
  std::string output;  // everything shown
};

// The tables count on settings not carrying over from one RunPlain to the next: after a case with
// DEC 0, the next again expects four decimals. A failed case prints its input and the loop goes
// on.
void ExpectTranscripts(const std::vector<Transcript>& cases) {
  for (const Transcript& c : cases) EXPECT_EQ(RunPlain(c.input).output, c.output) << c.input;
}

// Exact decimals read back exactly: 0.5 is one half, and halves round away
// from zero (sqrt(pi)/2 = 0.88623, sqrt(pi) = 1.77245, 1.5! = 0.75 sqrt(pi)).
TEST(ExactResults, PowersOfTenAreExact) {
  // The zeros must be exact, because a tiny remainder would show in power form, as 10^-30 does
  // further down, and not as 0. 2.675 has no exact binary form and as a double lies just below the
  // half, yet 2.68 is expected.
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

// Zeros at the end of a whole number count, those after a decimal point do not. MEAN(0.5,10) is
// 10.5/2 = 5.25; with the zero of 10 lost it would be 1.5/2 = 0.75, the answer to the next case.
// 1.50 is echoed as 1.5 while 20 stays 20.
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
  // Putting -3 for X in "-X" sets two minus signs side by side, which must make 3. In the last
  // case the step shows +3.5, but ANS is then used as 3.5 without the sign.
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

// The power is taken before the sign: -(-2)^3 is -(-8) = 8, and with the even exponent -(-2)^2 is
// -4. In the last case the minus is a subtraction, so the power stays -8 and 2--8 gives 10.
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

// The echo drops the * before a bracket or bar, and the step must put it back once the group is a
// number: 3-3 in place of 3*-3 would give 0, not -9. The 30' case also shows that steps are
// rounded for display only: 0.0087*2 is 0.0174, but the full value gives 0.0175.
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
  // A minus in front of a bar applies after the absolute value, so -|+6| is -6. The plus left by
  // an earlier step stays inside the bars and goes when they are removed.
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

// Outside quotes the echo shortens 2*(3) to 2(3), but a function text is echoed as typed. The sign
// matters there: names may have several letters, so A*X without it would read as one name, AX.
TEST(ExactResults, ProductSignsInsideAFunctionTextStay) {
  ExpectTranscripts({
      {"SET A=2\nVAL(\"A*X\",3)\n", "2\nVariable A setted.\n\nVAL(\"A*X\",3)\n6\n\n"},
      {"VAL(\"2*(X+1)\",3)\n", "VAL(\"2*(X+1)\",3)\n8\n\n"},
      {"VAL(\"X*SIN(0)\",3)\n", "VAL(\"X*SIN(0)\",3)\n0\n\n"},
  });
}

// A refused line leaves ANS alone, so ANS+1 after 2,3 still works from 7 and gives 8. MEAN(2,3)
// guards the comma's proper use between arguments.
TEST(ExactResults, ATextThatIsNoNumberIsNoResult) {
  ExpectTranscripts({
      {"7\n2,3\nANS+1\n", "7\n\n2,3\nThis is not a valid expression.\n\n7+1\n8\n\n"},
      {"2*\"1+1\"\n", "2*\"1+1\"\nThis is not a valid expression.\n\n"},
      {"\"1+1\"\n", "\"1+1\"\nThis is not a valid expression.\n\n"},
      {"MEAN(2,3)\n", "MEAN(2,3)\n2.5\n\n"},
  });
}

// Rounding the mantissa can carry into the exponent. 999999*10^15 is 9.99999*10^20, which at four
// decimals rounds to 10 and must become 1*10^21; 999994 rounds to 9.9999 and keeps the exponent
// 20.
TEST(ExactResults, APowerFormNeverHasAMantissaOfTen) {
  ExpectTranscripts({
      {"999999*10^15\n", "999999*10^15\n999999*1000000000000000\n(1*10^21)\n\n"},
      {"-999999*10^15\n", "-999999*10^15\n-999999*1000000000000000\n(-1*10^21)\n\n"},
      {"999994*10^15\n", "999994*10^15\n999994*1000000000000000\n(9.9999*10^20)\n\n"},
      {"999999*10^-11\n", "999999*10^-11\n999999*(1*10^-11)\n(1*10^-5)\n\n"},
      {"99999*10^-10\n", "99999*10^-10\n99999*(1*10^-10)\n(9.9999*10^-6)\n\n"},
  });
}

// The second search, every function against 50-digit references. Values
// worked out with mpmath: sqrt(pi)/2 = 0.886226925452758, (7/2)! =
// 11.6317283966, 2 sqrt(pi) = 3.5449077018.
TEST(ExactResults, AHalfIntegerFactorialKeepsItsFullValue) {
  // The steps show rounded values, but the work goes on with full ones. At DEC 0 the steps read 4!
  // and 12*1000, yet the result is 11632, from 11.6317 times 1000.
  ExpectTranscripts({
      {"(1/2)!*10000\n", "(1/2)!10000\n0.5!10000\n0.8862*10000\n8862.2693\n\n"},
      {"DEC 2\n(1/2)!*10000\n",
       "Current decimals to show are now 2.\n\n(1/2)!10000\n0.5!10000\n0.89*10000\n8862.27\n\n"},
      {"DEC 0\n(7/2)!*1000\n",
       "Current decimals to show are now 0.\n\n(7/2)!1000\n4!1000\n12*1000\n11632\n\n"},
      {"(-0.5)!*2\n", "(-0.5)!2\n1.7725*2\n3.5449\n\n"},
      {"VAL(\"X!*2\",-0.5)\n", "VAL(\"X!*2\",-0.5)\n3.5449\n\n"},
      {"5!*2\n", "5!2\n120*2\n240\n\n"},
  });
}

// (-8)^(2/3) = ((-8)^(1/3))^2 = 4; (-32)^(2/5) = 4; a sixth root of a
// negative number is no real number.
TEST(ExactResults, ANegativeBaseTakesTheSignOfTheExponentsNumerator) {
  // The step shows 0.6667, but the exponent must still count as 2/3, and a typed 0.4 as 2/5. An
  // even numerator gives a positive result, an odd one keeps the sign, as in (-8)^(1/3) = -2.
  ExpectTranscripts({
      {"(-8)^(2/3)\n", "(-8)^(2/3)\n(-8)^0.6667\n4\n\n"},
      {"(-8)^(4/3)\n", "(-8)^(4/3)\n(-8)^1.3333\n16\n\n"},
      {"(-27)^(2/3)\n", "(-27)^(2/3)\n(-27)^0.6667\n9\n\n"},
      {"(-32)^0.4\n", "(-32)^0.4\n4\n\n"},
      {"(-8)^(1/3)\n", "(-8)^(1/3)\n(-8)^0.3333\n-2\n\n"},
      {"(-64)^(1/6)\n", "(-64)^(1/6)\n(-64)^0.1667\nError: Cannot calculate exponential.\n\n"},
      {"VAL(\"X^(2/3)\",-8)\n", "VAL(\"X^(2/3)\",-8)\n4\n\n"},
  });
}

TEST(ExactResults, AReversedIntegralIsNegated) {
  // The optional fourth argument is the number of trapezoids, so -2 and 0.5 are refused. Negating
  // a zero integral must still show 0, without a sign.
  ExpectTranscripts({
      {"INT(\"X\",1,0)\n", "INT(\"X\",1,0)\n-0.5\n\n"},
      {"INT(\"SIN(X)\",PI,0)\n", "INT(\"SIN(X)\",3.1416,0)\n-2\n\n"},
      {"INT(\"X^2\",0,1,-2)\n", "INT(\"X^2\",0,1,-2)\nError: Invalid argument for INT.\n\n"},
      {"INT(\"X^2\",0,1,0.5)\n", "INT(\"X^2\",0,1,0.5)\nError: Invalid argument for INT.\n\n"},
      {"INT(\"0\",1,0)\n", "INT(\"0\",1,0)\n0\n\n"},
  });
}

// The trapezoids of sqrt(x) over [0,1] come to 2/3 less 2*10^-6.
TEST(ExactResults, TheSquareRootOfZeroIsZero) {
  // The integral takes its first value at X = 0, so an error from SQRT(0) would spoil the whole
  // sum.
  ExpectTranscripts({
      {"SQRT(0)\n", "SQRT(0)\n0\n\n"},
      {"SQRT(-0)\n", "SQRT(-0)\n0\n\n"},
      {"INT(\"SQRT(X)\",0,1)\n", "INT(\"SQRT(X)\",0,1)\n0.6667\n\n"},
  });
}

// arctan 2 = 1.1071487; arctan -1000 = -1.5697963; d/dx arctan x = 1/(1+x^2);
// arccot 10^30 = 10^-30; arcsec -2 = 2pi/3; arccsc 2 = pi/6.
TEST(ExactResults, InverseFunctionsTakeTheirWholeDomain) {
  // ATAN, ACOT, ASEC and ACSC are tried with arguments beyond 1 in size; ACOS(2) has no real value
  // and must stay an error.
  ExpectTranscripts({
      {"ATAN(2)\n", "ATAN(2)\n1.1071\n\n"},
      {"ATAN(-1000)\n", "ATAN(-1000)\n-1.5698\n\n"},
      {"DERIV(\"ATAN(X)\",1)\n", "DERIV(\"ATAN(X)\",1)\n0.5\n\n"},
      {"ACOT(10^30)\n", "ACOT(10^30)\nACOT((1*10^30))\n(1*10^-30)\n\n"},
      {"ASEC(-2)\n", "ASEC(-2)\n2.0944\n\n"},
      {"ACSC(2)\n", "ACSC(2)\n0.5236\n\n"},
      {"ACOS(2)\n", "ACOS(2)\nError: ACOS: Argument must be within [-1,+1].\n\n"},
  });
}

// C(2000,2) = 1999000; 2000*1999 = 3998000; C(1755,755) = 1.3817*10^519.
TEST(ExactResults, ACountOverflowsOnlyWhenItIsTooLarge) {
  // 2000! has over 5,700 digits, past even an 80-bit long double, so dividing whole factorials
  // would overflow although C(2000,2) is small. 10^519 is beyond a double but must still show;
  // C(100000,50000), near 10^30100, must not.
  ExpectTranscripts({
      {"COMB(2000,1)\n", "COMB(2000,1)\n2000\n\n"},
      {"COMB(2000,2)\n", "COMB(2000,2)\n1999000\n\n"},
      {"DISP(2000,2)\n", "DISP(2000,2)\n3998000\n\n"},
      {"COMBR(2000,1)\n", "COMBR(2000,1)\n2000\n\n"},
      {"PERM(1000,755)\n", "PERM(1000,755)\n(1.3817*10^519)\n\n"},
      {"COMB(100000,50000)\n", "COMB(100000,50000)\nError: Overflow.\n\n"},
  });
}

// sin 180° = 0, cos 90° = 0, sec 60° = 2, tan 45° = 1; 30.5° is no multiple
// of 15° and keeps its value, sin 30.5° = 0.50753.
TEST(ExactResults, ExactAnglesGiveExactValues) {
  // Pi has no exact binary form, so a plain sine of it leaves a tiny remainder that would show in
  // power form. DEC 17 makes the cosine case strict, since four decimals would hide an error in
  // the last places.
  ExpectTranscripts({
      {"SIN(180\xC2\xB0)\n", "SIN(180\xC2\xB0)\nSIN(3.1416)\n0\n\n"},
      {"COS(90\xC2\xB0)\n", "COS(90\xC2\xB0)\nCOS(1.5708)\n0\n\n"},
      {"SIN(3600\xC2\xB0)\n", "SIN(3600\xC2\xB0)\nSIN(62.8319)\n0\n\n"},
      {"SIN(PI)\n", "SIN(3.1416)\n0\n\n"},
      {"TAN(90\xC2\xB0)\n", "TAN(90\xC2\xB0)\nTAN(1.5708)\nError: Overflow.\n\n"},
      {"TAN(45\xC2\xB0)\n", "TAN(45\xC2\xB0)\nTAN(0.7854)\n1\n\n"},
      {"SEC(60\xC2\xB0)\n", "SEC(60\xC2\xB0)\nSEC(1.0472)\n2\n\n"},
      {"VAL(\"SIN(X*PI)\",2)\n", "VAL(\"SIN(X*PI)\",2)\n0\n\n"},
      {"DEC 17\nCOS(60\xC2\xB0)\n",
       "Current decimals to show are now 17.\n\nCOS(60\xC2\xB0)\nCOS(1.0471975511965977)\n0.5\n\n"},
      {"SIN(30.5\xC2\xB0)\n", "SIN(30.5\xC2\xB0)\nSIN(0.5323)\n0.5075\n\n"},
  });
}

// Held in eight bits, 256 would wrap to 0 and 1/3 would show as 0. The setting is confirmed as
// typed, though the digits shown stop far short of it.
TEST(ExactResults, TheDecimalsSettingCountsWhole) {
  ExpectTranscripts({
      {"DEC 256\n1/3\n", "Current decimals to show are now 256.\n\n1/3\n0.33333333333333333\n\n"},
      {"DEC 260\n1/4\n", "Current decimals to show are now 260.\n\n1/4\n0.25\n\n"},
  });
}

// 3^35 = 50031545098999707 exactly; 1.0000001^200000000 = 485164710.24487
// and 1.0000001^2000000000 = 7.22590150875*10^86, worked out at 50 digits.
TEST(ExactResults, IntegerPowersAreExactOrWithinTheLastPlace) {
  // 3^35 is odd and above 2^53, so a double cannot hold it exactly. The exponent 2147483648 is
  // 2^31, one more than a signed 32-bit integer holds, and being even it gives 1.
  ExpectTranscripts({
      {"3^35\n", "3^35\n50031545098999707\n\n"},
      {"1.0000001^200000000\n", "1.0000001^200000000\n485164710.2449\n\n"},
      {"DEC 10\n1.0000001^2000000000\n",
       "Current decimals to show are now 10.\n\n1.0000001^2000000000\n(7.2259015088*10^86)\n\n"},
      {"VAL(\"X^200000000\",1.0000001)\n", "VAL(\"X^200000000\",1.0000001)\n485164710.2449\n\n"},
      {"(-1)^2147483648\n", "(-1)^2147483648\n1\n\n"},
  });
}

// In a script the calculations, SET and DEC show nothing, so ECHO ANS brings each result out.
TEST(ExactResults, ScriptsGiveTheSameResults) {
  // EXEC gets a bare file name, so this directory must exist, with the script in it, before the
  // program runs.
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

TEST(ExactResults, ScriptsGiveTheSoundResultsOfTheSecondSearch) {
  TempDirectory directory;
  directory.Write("sound.qel",
                  "(1/2)!*10000\r\nECHO ANS\r\n(-8)^(2/3)\r\nECHO ANS\r\nINT(\"X\",1,0)\r\nECHO ANS\r\n"
                  "SQRT(0)\r\nECHO ANS\r\nATAN(2)\r\nECHO ANS\r\nCOMB(2000,2)\r\nECHO ANS\r\n"
                  "SIN(PI)\r\nECHO ANS\r\n3^35\r\nECHO ANS\r\nDEC 256\r\n1/3\r\nECHO ANS\r\n");
  // 8862.2693 shows that ANS, too, comes from the unrounded factorial: the rounded 0.8862 would
  // have given 8862.
  EXPECT_EQ(RunPlain("EXEC sound.qel\n").output,
            "8862.2693\n4\n((-0.5000))\n0\n1.1071\n1999000\n0\n50031545098999707\n0.33333333333333333\n\n");
}

}  // namespace
