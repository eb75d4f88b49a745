#include <benchmark/benchmark.h>

#include "output/hints.h"

namespace {

// What a line that gave its value pays at the prompt for the hints, beside
// BM_TypicalLine's evaluation of the same line.
void BM_HintForALineWithoutMistake(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(HintFor("SIN(PI/6)+2^10*3!", PipelineOutcome::kEvaluated));
}
BENCHMARK(BM_HintForALineWithoutMistake);

}  // namespace
