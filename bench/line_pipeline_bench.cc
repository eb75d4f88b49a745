#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "output/run_line.h"

namespace {

// A typical line from the prompt: a function, a variable, a power and a
// factorial, every step echoed to a console that writes nowhere.
void BM_TypicalLine(benchmark::State& state) {
  DiscardingConsole console;
  for (auto _ : state) RunLinePipeline("SIN(PI/6)+2^10*3!");
}
BENCHMARK(BM_TypicalLine)->Unit(benchmark::kMicrosecond);

}  // namespace
