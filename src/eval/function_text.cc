#include "eval/function_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "eval/line_pipeline.h"
#include "platform/console.h"
#include "text/number_token.h"
#include "vars/variable_store.h"

namespace {

constexpr Number kDefaultStep = 1e-5L;
constexpr std::int32_t kDefaultIntervals = 5000;
// Every interval costs one evaluation of the whole text.
constexpr Number kMaxIntervals = 1000000;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Thousands of evaluations are the specified cost of INT, not a fault; a fuzz
// run that waited on them would try few inputs and report them as hangs.
constexpr std::int32_t kFuzzIntervals = 16;
#endif
// A function text may call VAL, INT or DERIV again, and each level re-enters
// the driver: a bound turns runaway nesting into an error, not a crash.
constexpr int kMaxNesting = 8;

int nestingDepth = 0;

// Counts a function text as evaluated while it lives, so that the count
// comes down however the evaluation is left.
class NestedEvaluation {
 public:
  NestedEvaluation() { ++nestingDepth; }
  ~NestedEvaluation() { --nestingDepth; }
  NestedEvaluation(const NestedEvaluation&) = delete;
  NestedEvaluation& operator=(const NestedEvaluation&) = delete;
};

// The number of intervals, refused below 1 and beyond kMaxIntervals.
bool ReadIntervals(const Number* values, int count, std::int32_t& intervals) {
  if (count < 4) {
    intervals = kDefaultIntervals;
  } else {
    Number whole = std::trunc(values[3]);
    if (!(whole >= 1 && whole <= kMaxIntervals)) return false;
    intervals = static_cast<std::int32_t>(whole);
  }
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  intervals = std::min(intervals, kFuzzIntervals);
#endif
  return true;
}

}  // namespace

Number EvaluateFunctionText(const std::string& functionText, Number x, std::string& error) {
  error.clear();
  if (nestingDepth >= kMaxNesting) {
    error = "Error: Functions nested too deeply.";
    return 0;
  }
  // An abscissa beyond the number range (a bound plus a step past the
  // largest value) has no token and no meaning.
  if (!std::isfinite(x)) {
    error = "Error: Overflow.";
    return 0;
  }
  SetVariable("X", MakeToken(x));
  // The quotes go unseen; a text too short to hold them leaves nothing.
  std::string text = functionText.size() < 2 ? "" : functionText.substr(1, functionText.size() - 2);
  // The inner steps are no steps of the line that called the function.
  QuietSink quiet;
  NestedEvaluation nested;
  PipelineOutcome outcome = RunPipeline(text, kFunctionText, quiet, error);
  return outcome == PipelineOutcome::kEvaluated ? TokenValue(text) : 0;
}

Number FunctionValue(const std::string& functionText, const Number* values, int count, std::string& error) {
  if (count < 2) {
    error = "Error: Invalid argument for VAL.";
    return 0;
  }
  return EvaluateFunctionText(functionText, values[1], error);
}

// The central difference quotient; the third argument is the step.
Number FunctionDerivative(const std::string& functionText, const Number* values, int count,
                          std::string& error) {
  if (count < 2) {
    error = "Error: Invalid argument for DERIV.";
    return 0;
  }
  Number step = count >= 3 ? values[2] : kDefaultStep;
  if (step == 0) {
    error = "Error: Division by zero.";
    return 0;
  }
  Number above = EvaluateFunctionText(functionText, values[1] + step, error);
  if (!error.empty()) return 0;
  Number below = EvaluateFunctionText(functionText, values[1] - step, error);
  if (!error.empty()) return 0;
  return (above - below) / (2 * step);
}

// The composite trapezoidal rule, from the lower bound to the upper one; over
// a reversed interval the integral is negated. The interior abscissae
// accumulate the rounding of every step.
Number FunctionIntegral(const std::string& functionText, const Number* values, int count,
                        std::string& error) {
  std::int32_t intervals = 0;
  if (count < 3 || !ReadIntervals(values, count, intervals)) {
    error = "Error: Invalid argument for INT.";
    return 0;
  }
  Number low = std::fmin(values[1], values[2]);
  Number high = std::fmax(values[1], values[2]);
  Number step = (high - low) / intervals;
  Number first = EvaluateFunctionText(functionText, low, error);
  if (!error.empty()) return 0;
  Number x = low;
  Number sum = 0;
  for (std::int32_t i = 1; i < intervals; ++i) {
    if (CheckForInterrupt(error)) return 0;
    x += step;
    sum += EvaluateFunctionText(functionText, x, error);
    if (!error.empty()) return 0;
  }
  Number last = EvaluateFunctionText(functionText, high, error);
  if (!error.empty()) return 0;
  const Number integral = ((last + first) / 2 + sum) * step;
  // 0 - integral, not -integral: an integral of 0 stays without a sign.
  return values[1] > values[2] ? 0 - integral : integral;
}
