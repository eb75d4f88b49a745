// One line at the prompt: the editor's filter, then the whole pipeline with
// validation.
#include "fuzz_support.h"
#include "shell/line_editor.h"
#include "shell/line_pipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzRun();
  std::string line;
  for (char c : FuzzText(data, size)) {
    if (line.size() < kPromptMaxLength && IsAcceptedCharacter(static_cast<unsigned char>(c), kPromptAcceptMask)) {
      line += c;
    }
  }
  RunLinePipeline(line);
  return 0;
}
