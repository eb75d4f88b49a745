#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "eval/functions.h"
#include "platform/console.h"
#include "platform/plain_console.h"
#include "shell/startup.h"

namespace {

// A stream whose buffer throws every character away.
class DiscardingBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
};

// Installs a plain console that writes nowhere and resets the program state.
class DiscardingConsole {
 public:
  DiscardingConsole() {
    SetConsole(&console_);
    ResetProgramState();
  }
  ~DiscardingConsole() { SetConsole(nullptr); }

 private:
  DiscardingBuffer buffer_;
  std::ostream out_{&buffer_};
  std::istringstream in_;
  PlainConsole console_{in_, out_, nullptr};
};

void RunFunction(benchmark::State& state, const std::string& name, const std::string& arguments) {
  DiscardingConsole console;
  std::string error;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CallFunction(name, arguments, false, error));
  }
  if (!error.empty()) state.SkipWithError(error.c_str());
}

// 5001 evaluations of the text, each through the whole pipeline.
void BM_IntegralWithDefaultIntervals(benchmark::State& state) { RunFunction(state, "INT", "\"X^2\",0,1"); }
BENCHMARK(BM_IntegralWithDefaultIntervals)->Unit(benchmark::kMillisecond);

void BM_DerivativeWithDefaultStep(benchmark::State& state) { RunFunction(state, "DERIV", "\"SIN(X)\",1"); }
BENCHMARK(BM_DerivativeWithDefaultStep)->Unit(benchmark::kMicrosecond);

}  // namespace
