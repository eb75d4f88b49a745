#include "fuzz_support.h"
#include "output/mathml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ExpressionToMathML(FuzzText(data, size));
  return 0;
}
