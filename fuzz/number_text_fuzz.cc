// Display text and token values of arbitrary text, with arbitrary decimals.
#include "fuzz_support.h"
#include "text/number_token.h"
#include "vars/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  PrepareFuzzRun();
  settings.decimals = static_cast<std::int16_t>((data[0] << 8 | data[1]) & 0x7FFF);
  std::string text = FuzzText(data + 2, size - 2);
  ToDisplayText(text, ShownDecimals());
  TokenValue(text);
  return 0;
}
