#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_support.h"
#include "eval/driver.h"
#include "eval/line_pipeline.h"
#include "output/step_printer.h"

namespace {

// Evaluates `text` again and again, reporting to `sink`; the console
// writes nowhere.
void RunEvaluation(benchmark::State& state, const std::string& text, StepSink& sink) {
  DiscardingConsole console;
  std::string error;
  for (auto _ : state) {
    std::string reduced = text;
    EvaluateExpression(reduced, sink, CurrentEvaluationContext(), error);
    benchmark::DoNotOptimize(reduced);
  }
  if (!error.empty()) state.SkipWithError(error.c_str());
  state.SetLabel(std::to_string(text.size()) + " characters");
}

// Every step echoed, as at the prompt.
void RunEvaluation(benchmark::State& state, const std::string& text) {
  StepPrinter printer;
  RunEvaluation(state, text, printer);
}

// Groups, bars, decimals and every binary operator, 200 characters.
std::string LongExpression() {
  std::string text;
  // Each turn adds 18 characters and ends in a plus, so 11 turns give 198 and the final 10
  // supplies the missing operand.
  for (int i = 0; i < 11; ++i) text += "(1.5+2*3)-|4-9|/2+";
  return text + "10";
}

// A line of n terms, or of n nested groups, as a script runs it: no step is
// shown, so that the cost is the steps' own, which must grow as n does.
void RunQuietly(benchmark::State& state, const std::string& text) {
  QuietSink quiet;
  RunEvaluation(state, text, quiet);
  state.SetComplexityN(state.range(0));
}

void BM_EvaluateLongSum(benchmark::State& state) {
  std::string text = "1";
  for (std::int64_t i = 1; i < state.range(0); ++i) text += "+1";
  RunQuietly(state, text);
}
BENCHMARK(BM_EvaluateLongSum)
    ->Arg(5000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_EvaluateDeepNesting(benchmark::State& state) {
  const auto depth = static_cast<std::size_t>(state.range(0));
  RunQuietly(state, std::string(depth, '(') + "1" + std::string(depth, ')'));
}
BENCHMARK(BM_EvaluateDeepNesting)
    ->Arg(5000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_EvaluateShortExpression(benchmark::State& state) { RunEvaluation(state, "2+3*4"); }
BENCHMARK(BM_EvaluateShortExpression)->Unit(benchmark::kMicrosecond);

void BM_EvaluateLongExpression(benchmark::State& state) { RunEvaluation(state, LongExpression()); }
BENCHMARK(BM_EvaluateLongExpression)->Unit(benchmark::kMicrosecond);

}  // namespace
