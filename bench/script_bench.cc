/*
 * Times how long a script's GOTO loop takes per turn, by writing a small counting script to a
 * temporary file and running it whole in every benchmark iteration.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

#include "bench_support.h"
#include "commands/dispatcher.h"
#include "commands/script.h"

namespace {

constexpr int kTurns = 10000;

// A counting loop: every turn re-reads the script from its start to the label.
void BM_ScriptLoopTurn(benchmark::State& state) {
  DiscardingConsole console;
  const char* name = "/tmp/qelmath-bench-loop.qel";
  // SET X=0 makes every run start afresh, so each gives exactly kTurns turns.
  std::ofstream(name) << "SET X=0\n:TOP\nSET X+=1\nIF X<" << kTurns << " GOTO TOP\n";
  for (auto _ : state) RunScript(name, kDispatchRunner);
  std::remove(name);
  state.SetItemsProcessed(state.iterations() * kTurns);
  // Inverting the rate gives seconds per turn instead of turns per second.
  state.counters["per_turn"] = benchmark::Counter(static_cast<double>(state.iterations() * kTurns),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScriptLoopTurn)->Unit(benchmark::kMillisecond);

}  // namespace
