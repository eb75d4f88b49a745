#include <benchmark/benchmark.h>

#include <string>

#include "output/mathml.h"

namespace {

// A script line nested as deep as the argument: past the depth the
// rendering recurses to, the rest is one text, so the time per character
// stays the same from a thousand levels to a hundred thousand.
void BM_NestedGroups(benchmark::State& state) {
  const auto depth = static_cast<std::size_t>(state.range(0));
  const std::string text = std::string(depth, '(') + "2^3(4)" + std::string(depth, ')');
  for (auto _ : state) benchmark::DoNotOptimize(ExpressionToMathML(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NestedGroups)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

}  // namespace
