#include "eval/functions.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "eval/counts.h"
#include "eval/function_text.h"
#include "eval/powers.h"
#include "eval/trigonometry.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "text/function_names.h"
#include "text/number_token.h"
#include "text/text_helpers.h"

namespace {

constexpr int kMaxArguments = 100;
constexpr char kOverflow[] = "Error: Overflow.";

struct Arguments {
  std::string firstText;  // quotes included, for VAL, INT and DERIV
  std::array<Number, kMaxArguments> values{};
  int count = 0;
  Number x = 0;  // the first value, made absolute between bars
};

// Every comma splits, one inside a quoted text too: a function text
// cannot hold a comma.
Arguments SplitArguments(const std::string& text, bool absolute) {
  Arguments arguments;
  std::size_t start = 0;
  while (arguments.count < kMaxArguments) {
    std::size_t comma = text.find(',', start);
    std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (arguments.count == 0) arguments.firstText = piece;
    arguments.values[arguments.count++] = TokenValue(piece);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  arguments.x = absolute ? std::fabs(arguments.values[0]) : arguments.values[0];
  return arguments;
}

Number Fail(std::string& error, const char* message) {
  error = message;
  return 0;
}

// TRUNC, ROUND and RND work in Number, which holds every integer of 32 and
// 64 bits exactly and goes on beyond them; an integer has no negative zero.
Number AsInteger(Number whole) { return whole == 0 ? 0 : whole; }

// Both inverse functions go through the arctangent of a quotient, with
// 1 - v*v formed before its root as (1 - v)(1 + v): near v = 1 the square
// would lose the digits that the difference keeps.
Number RootOfOneMinusSquare(Number v) { return std::sqrt((1 - v) * (1 + v)); }

Number ArcSine(Number v) {
  if (v == 1) return kPi / 2;
  if (v == -1) return -kPi / 2;
  return std::atan(v / RootOfOneMinusSquare(v));
}

Number ArcCosine(Number v) {
  if (v == 0) return kPi / 2;
  Number angle = std::atan(RootOfOneMinusSquare(v) / v);
  return v < 0 ? angle + kPi : angle;
}

Number Asin(const Arguments& a, std::string& error) {
  if (std::fabs(a.x) > 1) return Fail(error, "Error: ASIN: Argument must be within [-1,+1].");
  return ArcSine(a.x);
}

Number Acos(const Arguments& a, std::string& error) {
  if (std::fabs(a.x) > 1) return Fail(error, "Error: ACOS: Argument must be within [-1,+1].");
  return ArcCosine(a.x);
}

Number Tan(const Arguments& a, std::string& error) { return Tangent(a.x, error); }
Number Cot(const Arguments& a, std::string& error) { return Cotangent(a.x, error); }
Number Sec(const Arguments& a, std::string& error) { return Secant(a.x, error); }
Number Csc(const Arguments& a, std::string& error) { return Cosecant(a.x, error); }

// The arc-cotangent in ]0, pi[, as arctan(1/x): pi/2 - arctan(x) would
// lose every digit of a small angle (1E-30 from ACOT(1E30)) to the pi/2.
Number Acot(const Arguments& a, std::string&) {
  if (a.x == 0) return kPi / 2;
  const Number angle = std::atan(1 / a.x);
  return a.x < 0 ? angle + kPi : angle;
}

// Near |x| = 1 the reciprocal 1/x would lose the digits of |x| - 1 that
// sqrt(x^2 - 1), formed as (|x| - 1)(|x| + 1), keeps.
Number RootOfSquareMinusOne(Number x) { return std::sqrt((std::fabs(x) - 1) * (std::fabs(x) + 1)); }

Number Asec(const Arguments& a, std::string& error) {
  if (std::fabs(a.x) < 1) return Fail(error, "Error: ASEC: Argument must be outside ]-1,+1[.");
  if (std::fabs(a.x) >= 2) return ArcCosine(1 / a.x);
  const Number angle = std::atan(RootOfSquareMinusOne(a.x));
  return a.x < 0 ? kPi - angle : angle;
}

Number Acsc(const Arguments& a, std::string& error) {
  if (std::fabs(a.x) < 1) return Fail(error, "Error: ACSC: Argument must be outside ]-1,+1[.");
  if (std::fabs(a.x) >= 2 || std::fabs(a.x) == 1) return ArcSine(1 / a.x);
  const Number angle = std::atan(1 / RootOfSquareMinusOne(a.x));
  return a.x < 0 ? -angle : angle;
}

// The product comes first, as it always did; only where it would overflow
// while the angle would not is the quotient taken first.
Number Deg(const Arguments& a, std::string&) {
  const Number degrees = (a.x * 180) / kPi;
  return std::isfinite(degrees) ? degrees : (a.x / kPi) * 180;
}

Number Rad(const Arguments& a, std::string&) {
  const Number radians = (kPi * a.x) / 180;
  return std::isfinite(radians) ? radians : (a.x / 180) * kPi;
}

Number Ln(const Arguments& a, std::string& error) {
  if (a.x <= 0) return Fail(error, "Error: Cannot calculate natural logarithm.");
  return std::log(a.x);
}

Number Log(const Arguments& a, std::string& error) {
  if (a.x <= 0) return Fail(error, "Error: Cannot calculate decimal logarithm.");
  return std::log(a.x) / kLn10;
}

// The root of -0 is -0, which would show its sign.
Number Sqrt(const Arguments& a, std::string& error) {
  if (a.x < 0) return Fail(error, "Error: Cannot calculate square root.");
  return a.x == 0 ? 0 : std::sqrt(a.x);
}

// std::nearbyint rounds in the current mode, which stays the default:
// to nearest, ties to even.
Number Round(const Arguments& a, std::string&) { return AsInteger(std::nearbyint(a.x)); }
Number Trunc(const Arguments& a, std::string&) { return AsInteger(std::trunc(a.x)); }

// Summed in argument order with the rounding error of each addition kept
// beside the sum (Neumaier's summation), so that MEAN(1E20,1,-1E20) is 1/3.
Number Mean(const Arguments& a, std::string&) {
  Number sum = 0;
  Number lost = 0;
  for (int i = 0; i < a.count; ++i) {
    const Number value = a.values[i];
    const Number next = sum + value;
    lost += std::fabs(sum) >= std::fabs(value) ? (sum - next) + value : (value - next) + sum;
    sum = next;
  }
  return (sum + lost) / a.count;
}

// n and k of a two-argument count, checked in this order: two arguments,
// both integers, k >= 0, and n >= k when drawing without repetition or
// n >= 0 when drawing with it.
bool ReadCounts(const Arguments& a, bool withRepetition, Number& n, Number& k) {
  if (a.count != 2 || !IsInteger(a.values[0]) || !IsInteger(a.values[1])) return false;
  n = a.values[0];
  k = a.values[1];
  return (withRepetition ? n >= 0 : n >= k) && k >= 0;
}

Number Combr(const Arguments& a, std::string& error) {
  Number n = 0, k = 0;
  if (!ReadCounts(a, true, n, k)) return Fail(error, "Error: Invalid argument for COMBR.");
  if (n == 0) return k == 0 ? 1 : 0;  // the formula would need (-1)!
  return Combinations(n + k - 1, k);
}

Number Comb(const Arguments& a, std::string& error) {
  Number n = 0, k = 0;
  if (!ReadCounts(a, false, n, k)) return Fail(error, "Error: Invalid argument for COMB.");
  return Combinations(n, k);
}

Number Dispr(const Arguments& a, std::string& error) {
  Number n = 0, k = 0;
  if (!ReadCounts(a, true, n, k)) return Fail(error, "Error: Invalid argument for DISPR.");
  if (n == 0) return k == 0 ? 1 : 0;
  return IntegerPower(n, k);
}

Number Disp(const Arguments& a, std::string& error) {
  Number n = 0, k = 0;
  if (!ReadCounts(a, false, n, k)) return Fail(error, "Error: Invalid argument for DISP.");
  return Dispositions(n, k);
}

Number Perm(const Arguments& a, std::string& error) {
  for (int i = 0; i < a.count; ++i) {
    if (!IsInteger(a.values[i]) || a.values[i] < 0) return Fail(error, "Error: Invalid argument for PERM.");
  }
  return Permutations(a.values.data(), a.count);
}

// Reseeded at every call, so two calls within one hundredth of a second
// draw the same value.
Number Rnd(const Arguments& a, std::string&) {
  TimeOfDay now = CurrentTimeOfDay();
  int hundredthsOfDay = ((now.hours * 60 + now.minutes) * 60 + now.seconds) * 100 + now.hundredths;
  SeedRandom(static_cast<std::uint32_t>(hundredthsOfDay));
  return AsInteger(std::trunc(NextRandom() * std::trunc(a.x)));
}

Number Val(const Arguments& a, std::string& error) {
  return FunctionValue(a.firstText, a.values.data(), a.count, error);
}
Number Integral(const Arguments& a, std::string& error) {
  return FunctionIntegral(a.firstText, a.values.data(), a.count, error);
}
Number Deriv(const Arguments& a, std::string& error) {
  return FunctionDerivative(a.firstText, a.values.data(), a.count, error);
}

using Compute = Number (*)(const Arguments&, std::string&);

struct FunctionEntry {
  std::string_view name;
  Compute compute;
};

constexpr std::array<FunctionEntry, 31> kFunctions = {{
    {"ASIN", Asin},
    {"SIN", [](const Arguments& a, std::string&) { return Sine(a.x); }},
    {"ACOS", Acos},
    {"COS", [](const Arguments& a, std::string&) { return Cosine(a.x); }},
    {"ATAN", [](const Arguments& a, std::string&) { return std::atan(a.x); }},
    {"TAN", Tan},
    {"ACOT", Acot},
    {"COT", Cot},
    {"ASEC", Asec},
    {"SEC", Sec},
    {"ACSC", Acsc},
    {"CSC", Csc},
    {"DEG", Deg},
    {"RAD", Rad},
    {"LN", Ln},
    {"LOG", Log},
    {"EXP", [](const Arguments& a, std::string&) { return std::exp(a.x); }},
    {"SQRT", Sqrt},
    {"ABS", [](const Arguments& a, std::string&) { return std::fabs(a.x); }},
    {"TRUNC", Trunc},
    {"ROUND", Round},
    {"MEAN", Mean},
    {"COMBR", Combr},
    {"COMB", Comb},
    {"DISPR", Dispr},
    {"DISP", Disp},
    {"PERM", Perm},
    {"RND", Rnd},
    {"VAL", Val},
    {"INT", Integral},
    {"DERIV", Deriv},
}};

constexpr bool FollowsTheNameTable() {
  for (std::size_t i = 0; i < kFunctionNames.size(); ++i) {
    if (kFunctions[i].name != kFunctionNames[i]) return false;
  }
  return true;
}
static_assert(kFunctions.size() == kFunctionNames.size() && FollowsTheNameTable());

}  // namespace

Number CallFunction(const std::string& name, const std::string& arguments, bool absolute,
                    std::string& error) {
  error.clear();
  Arguments parsed = SplitArguments(arguments, absolute);
  for (const FunctionEntry& function : kFunctions) {
    if (function.name != name) continue;
    Number result = function.compute(parsed, error);
    if (!error.empty()) return 0;
    // The driver writes the value as a token, which holds only finite numbers.
    if (!std::isfinite(result)) return Fail(error, kOverflow);
    return result;
  }
  return 0;
}
