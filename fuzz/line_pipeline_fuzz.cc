// One line at the prompt: taken as plain mode takes a line of standard
// input, then the whole pipeline with validation, and the hint after it.
#include <cstdlib>

#include "fuzz_support.h"
#include "output/hints.h"
#include "output/run_line.h"
#include "shell/line_editor.h"
#include "text/input_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzRun();
  std::string line;
  std::string error;
  if (!TakeInputLine(FuzzText(data, size), InputCharacters::kPrompt, line, error)) return 0;
  if (line.size() > static_cast<std::size_t>(kPromptMaxLength)) return 0;
  const PipelineOutcome outcome = RunLinePipeline(line);
  if (HintFor(line, outcome).size() > kHintColumns) std::abort();  // a hint is one row
  return 0;
}
