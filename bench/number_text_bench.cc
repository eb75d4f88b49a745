#include <benchmark/benchmark.h>

#include "text/decimal_reading.h"
#include "text/number_text.h"

namespace {

// The texts of the values a calculation shows most: a fraction near 1, a few
// integer digits with a fraction, and the ends of the range, where the
// integer part or the leading zeros take thousands of steps.
void BM_ScientificText(benchmark::State& state, Number value) {
  for (auto _ : state) benchmark::DoNotOptimize(ScientificText(value));
}
BENCHMARK_CAPTURE(BM_ScientificText, OneThird, 1.0L / 3);
BENCHMARK_CAPTURE(BM_ScientificText, SeventeenPointTwo, 17.285714285714285714L);
BENCHMARK_CAPTURE(BM_ScientificText, Largest, 1e4932L);

void BM_FixedText(benchmark::State& state, Number value) {
  for (auto _ : state) benchmark::DoNotOptimize(FixedText(value, 4));
}
BENCHMARK_CAPTURE(BM_FixedText, OneThird, 1.0L / 3);
BENCHMARK_CAPTURE(BM_FixedText, SeventeenPointTwo, 17.285714285714285714L);
BENCHMARK_CAPTURE(BM_FixedText, AHalfAtTheFourthPlace, 536.85005L);

void BM_ReadDecimal(benchmark::State& state, const char* text) {
  bool ok = false;
  for (auto _ : state) benchmark::DoNotOptimize(ReadDecimal(text, ok));
}
BENCHMARK_CAPTURE(BM_ReadDecimal, SeventeenDigits, "3.3333333333333333");
BENCHMARK_CAPTURE(BM_ReadDecimal, TwentyNineDigits, "0.12345678901234567890123456789");

}  // namespace
