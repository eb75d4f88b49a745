// Arbitrary command lines, each through the dispatcher and, when it is no
// command, the prompt's pipeline.
#include "commands/dispatcher.h"
#include "fuzz_support.h"
#include "output/run_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text = FuzzText(data, size);
  if (ReachesOutside(text)) return 0;
  PrepareFuzzRun();
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (DispatchCommand(line) == CommandResult::NotACommand) RunLinePipeline(line);
    start = end + 1;
  }
  return 0;
}
