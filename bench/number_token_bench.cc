#include <benchmark/benchmark.h>

#include <string>

#include "text/number_token.h"
#include "vars/settings.h"

namespace {

// The digit machinery runs a division per integer digit and a multiplication
// per leading zero of a fraction, so the cost grows with the magnitude's
// distance from 1.
void BM_MakeToken(benchmark::State& state, Number value) {
  for (auto _ : state) benchmark::DoNotOptimize(MakeToken(value));
}
BENCHMARK_CAPTURE(BM_MakeToken, OneThird, 1.0L / 3);
BENCHMARK_CAPTURE(BM_MakeToken, NineteenDigits, 1234567890123456789.0L);
BENCHMARK_CAPTURE(BM_MakeToken, Largest, 1e4932L);
BENCHMARK_CAPTURE(BM_MakeToken, Smallest, 1e-4950L);

void BM_ToDisplayText(benchmark::State& state, const std::string& text) {
  ResetSettings();
  for (auto _ : state) benchmark::DoNotOptimize(ToDisplayText(text, ShownDecimals()));
}
BENCHMARK_CAPTURE(BM_ToDisplayText, FixedPoint, MakeToken(1.0L / 3));
BENCHMARK_CAPTURE(BM_ToDisplayText, PowerForm, MakeToken(1.5e-7L));
BENCHMARK_CAPTURE(BM_ToDisplayText, NegativeAfterPlus, "3+" + MakeToken(-2.5L));

}  // namespace
