// A script file run through EXEC: its lines are not validated. A NUL byte
// ends the script; what follows is typed at the keyboard for INPUT$ and
// KEY$. The output file is the XHTML document, which the dispatcher target
// leaves to the plain-text form.
#include <fstream>

#include "commands/dispatcher.h"
#include "commands/script.h"
#include "fuzz_support.h"
#include "vars/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text = FuzzText(data, size);
  std::size_t end = text.find('\0');
  std::string script = text.substr(0, end);
  if (ScriptReachesOutside(script)) return 0;
  PrepareFuzzRun(end == std::string::npos ? "" : SafeTypedText(text.substr(end + 1)));
  settings.outputXml = true;
  std::ofstream("fuzz.qel", std::ios::binary) << script;
  RunUntilProgramEnds([] { RunScript("fuzz.qel", kDispatchRunner); });
  return 0;
}
