#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/console.h"
#include "platform/plain_console.h"
#include "shell/startup.h"
#include "text/text_helpers.h"

namespace {

std::istringstream noInput;
std::ostringstream discarded;
PlainConsole console(noInput, discarded, [](int) {});

void EnterPrivateDirectory() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  std::string pattern = (std::filesystem::temp_directory_path() / "qelmath-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) std::filesystem::current_path(pattern);
}

}  // namespace

void PrepareFuzzRun() {
  EnterPrivateDirectory();
  noInput.clear();
  noInput.str("");
  discarded.str("");
  SetConsole(&console);
  ResetProgramState();
}

std::string FuzzText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

bool ReachesOutside(const std::string& text) {
  std::string upper = UpperCaseText(text);
  return upper.find("FILE") != std::string::npos || upper.find("EXEC") != std::string::npos ||
         upper.find("GOTO") != std::string::npos;
}
