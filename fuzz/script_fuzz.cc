// A script file run through EXEC: its lines are not validated.
#include <fstream>

#include "commands/script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string script = FuzzText(data, size);
  if (ReachesOutside(script)) return 0;
  PrepareFuzzRun();
  std::ofstream("fuzz.qel", std::ios::binary) << script;
  RunScript("fuzz.qel");
  return 0;
}
