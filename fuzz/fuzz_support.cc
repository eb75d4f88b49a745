#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/console.h"
#include "platform/plain_console.h"
#include "platform/program.h"
#include "shell/startup.h"
#include "text/text_helpers.h"

namespace {

std::istringstream typedInput;
std::ostringstream discarded;
PlainConsole console(typedInput, discarded, [](int) {});

// Output files of one input must not pile up into the next: a growing
// document would make every later entry slower.
void EmptyWorkingDirectory() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(".", ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

// Emptying any other directory would destroy files: without a private one
// the run stops.
void EnterPrivateDirectory() {
  static bool entered = false;
  if (entered) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "qelmath-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  std::filesystem::current_path(pattern);
  entered = true;
}

}  // namespace

void PrepareFuzzRun(const std::string& typed) {
  EnterPrivateDirectory();
  EmptyWorkingDirectory();
  typedInput.clear();
  typedInput.str(typed);
  discarded.str("");
  SetConsole(&console);
  ResetProgramState();
}

void RunUntilProgramEnds(const std::function<void()>& run) {
  struct ProgramEnded {};
  SetExitHandler([](int) { throw ProgramEnded{}; });
  try {
    run();
  } catch (const ProgramEnded&) {
  }
  SetExitHandler(nullptr);
}

std::string FuzzText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

bool ReachesOutside(const std::string& text) {
  std::string upper = UpperCaseText(text);
  return upper.find("FILE") != std::string::npos || upper.find("EXEC") != std::string::npos ||
         upper.find("GOTO") != std::string::npos;
}

bool ScriptReachesOutside(const std::string& script) {
  if (ReachesOutside(script)) return true;
  // Typed text cannot complete a word, but an empty one joins the text
  // around its marker; markers may also form again once one is gone.
  std::string joined = UpperCaseText(script);
  for (;;) {
    std::size_t input = joined.find("INPUT$");
    std::size_t key = joined.find("KEY$");
    if (input == std::string::npos && key == std::string::npos) break;
    if (input != std::string::npos) {
      joined.erase(input, 6);
    } else {
      joined.erase(key, 4);
    }
  }
  return ReachesOutside(joined);
}

std::string SafeTypedText(const std::string& typed) {
  std::string safe;
  for (char c : typed) {
    if (std::string("CEFGILOTXcefgilotx").find(c) == std::string::npos) safe += c;
  }
  return safe;
}
