/*
 * Times CallFunction on INT and DERIV, whose first argument is itself an expression in quotes,
 * through one shared loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "eval/functions.h"

namespace {

void RunFunction(benchmark::State& state, const std::string& name, const std::string& arguments) {
  DiscardingConsole console;
  std::string error;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CallFunction(name, arguments, false, error));
  }
  // The error is looked at after the loop, so the check adds nothing to the measured time; a text
  // left there marks the run as failed.
  if (!error.empty()) state.SkipWithError(error.c_str());
}

// 5001 evaluations of the text, each through the whole pipeline.
void BM_IntegralWithDefaultIntervals(benchmark::State& state) { RunFunction(state, "INT", "\"X^2\",0,1"); }
BENCHMARK(BM_IntegralWithDefaultIntervals)->Unit(benchmark::kMillisecond);

void BM_DerivativeWithDefaultStep(benchmark::State& state) { RunFunction(state, "DERIV", "\"SIN(X)\",1"); }
BENCHMARK(BM_DerivativeWithDefaultStep)->Unit(benchmark::kMicrosecond);

}  // namespace
