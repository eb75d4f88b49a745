#include "test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/plain_console.h"
#include "platform/program.h"
#include "shell/startup.h"

namespace {

// Thrown by the exit handler so that a test survives the program's end.
struct ProgramEnded {
  int status;
};

int RunCatchingEnd(const std::optional<std::string>& scriptName) {
  SetExitHandler([](int status) { throw ProgramEnded{status}; });
  int status = 0;
  try {
    status = RunProgram(scriptName);
  } catch (const ProgramEnded& ended) {
    status = ended.status;
  }
  SetExitHandler(nullptr);
  SetEndHook(nullptr);
  return status;
}

}  // namespace

PlainRun RunPlain(const std::string& input, const std::optional<std::string>& scriptName) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream aside;
  PlainRun run;
  PlainConsole console(in, out, [&run](int ms) { run.pauses.push_back(ms); });
  console.SetAsideOutput(aside);
  SetConsole(&console);
  run.exitStatus = RunCatchingEnd(scriptName);
  SetConsole(nullptr);
  run.output = out.str();
  run.aside = aside.str();
  return run;
}

int RunOnScreen(ScreenModel& screen, const std::optional<std::string>& scriptName) {
  SetConsole(&screen);
  int status = RunCatchingEnd(scriptName);
  SetConsole(nullptr);
  return status;
}

KeyInput::KeyInput(const char* text) : KeyInput(std::string(text)) {}

KeyInput::KeyInput(const std::string& text) {
  for (char c : text) codes_.push_back(static_cast<unsigned char>(c));
}

KeyInput KeyInput::Extended(int scanCode) {
  KeyInput keys;
  keys.codes_ = {0, scanCode};
  return keys;
}

KeyInput KeyInput::Unicode(char32_t code) {
  KeyInput keys;
  keys.codes_ = {kUnicodeKeyBase + static_cast<int>(code)};
  return keys;
}

KeyInput KeyInput::Pasted(const KeyInput& keys) {
  return Extended(kPasteStartKey) + keys + Extended(kPasteEndKey);
}

void KeyInput::PushInto(ScreenModel& screen) const {
  for (int code : codes_) screen.PushKey(code);
}

KeyInput operator+(KeyInput keys, const KeyInput& more) {
  keys.codes_.insert(keys.codes_.end(), more.codes_.begin(), more.codes_.end());
  return keys;
}

struct PlainFixtureConsole::Impl {
  std::istringstream in;
  std::ostringstream out;
  std::vector<int> pauses;
  PlainConsole console{in, out, [this](int ms) { pauses.push_back(ms); }};
};

PlainFixtureConsole::PlainFixtureConsole() : impl_(new Impl) {
  SetConsole(&impl_->console);
  ResetProgramState();
}

PlainFixtureConsole::~PlainFixtureConsole() {
  SetConsole(nullptr);
  delete impl_;
}

std::string PlainFixtureConsole::Output() const { return impl_->out.str(); }

void PlainFixtureConsole::SetInput(const std::string& input) {
  impl_->in.clear();
  impl_->in.str(input);
}

const std::vector<int>& PlainFixtureConsole::Pauses() const { return impl_->pauses; }

TempDirectory::TempDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qelmath-test-XXXXXX").string();
  path_ = mkdtemp(pattern.data());
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempDirectory::~TempDirectory() {
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(path_);
}

std::string TempDirectory::Read(const std::string& name) const {
  std::ifstream file(path_ + "/" + name, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

void TempDirectory::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream file(path_ + "/" + name, std::ios::binary);
  file << bytes;
}
