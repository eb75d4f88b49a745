/*
 * Times how long EvaluateExpression takes to work through a five-character sum and a 200-character
 * text, both run by one shared loop under a console that discards the steps.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "eval/driver.h"
#include "output/step_printer.h"

namespace {

void RunEvaluation(benchmark::State& state, const std::string& text) {
  DiscardingConsole console;
  StepPrinter printer;
  std::string error;
  for (auto _ : state) {
    // Each turn starts from a fresh copy, since the evaluation works on the string it is given;
    // the copy counts in the measured time.
    std::string reduced = text;
    EvaluateExpression(reduced, printer, error);
    benchmark::DoNotOptimize(reduced);
  }
  if (!error.empty()) state.SkipWithError(error.c_str());
  state.SetLabel(std::to_string(text.size()) + " characters");
}

// Groups, bars, decimals and every binary operator, 200 characters.
std::string LongExpression() {
  std::string text;
  // Each turn adds 18 characters and ends in a plus, so 11 turns give 198 and the final 10
  // supplies the missing operand.
  for (int i = 0; i < 11; ++i) text += "(1.5+2*3)-|4-9|/2+";
  return text + "10";
}

void BM_EvaluateShortExpression(benchmark::State& state) { RunEvaluation(state, "2+3*4"); }
BENCHMARK(BM_EvaluateShortExpression)->Unit(benchmark::kMicrosecond);

void BM_EvaluateLongExpression(benchmark::State& state) { RunEvaluation(state, LongExpression()); }
BENCHMARK(BM_EvaluateLongExpression)->Unit(benchmark::kMicrosecond);

}  // namespace
