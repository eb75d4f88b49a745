/*
 * Runs the program for tests in two ways: inside the test process on a console the test supplies,
 * or as a child process joined by pipes. The in-process helpers install their console through
 * SetConsole and take it out again before it goes away, so only one can be in use at a time.
 * KeyInput builds the key codes that are queued on a ScreenModel before a run. For a child, output
 * gathers in ProgramProcess while WaitForOutput or Wait is reading, and Wait collects the exit
 * status.
 */
#include "test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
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

// Gives one status whether RunProgram returns or the exit handler is called deep inside it. Both
// hooks are cleared so that nothing from this run is called in a later one.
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

// Lets a bare literal stand in a + chain: C++ would not convert it implicitly through std::string,
// as that takes two user-defined conversions.
KeyInput::KeyInput(const char* text) : KeyInput(std::string(text)) {}

KeyInput::KeyInput(const std::string& text) {
  // Without the cast, \xF6 would become -10 instead of 246 where char is signed.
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

// Pasted("12") becomes six codes: 0, kPasteStartKey, 49, 50, 0, kPasteEndKey.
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

// The console refers to the members above it, so they must stay declared first. Its callback holds
// this, so an Impl must not be copied or moved.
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
  // Reading to the end leaves the stream's end and fail flags set, and str() does not reset them;
  // new input would go unread.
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
  // Leaves the directory before removing it, so the process is not left in one that is gone.
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(path_);
}

// A file that cannot be opened reads as "", the same as an empty one.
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

namespace {

// A pipe's ends, both closed in other programs the process starts.
void MakePipe(int ends[2]) {
  if (pipe2(ends, O_CLOEXEC) != 0) std::abort();
}

int OpenOr(const std::string& file, int flags, int pipeEnd) {
  return file.empty() ? pipeEnd : open(file.c_str(), flags | O_CLOEXEC, 0644);
}

}  // namespace

ProgramProcess::ProgramProcess(const std::vector<std::string>& arguments, const std::string& inputFile,
                               const std::string& outputFile, void (*inChild)()) {
  int in[2];
  int out[2];
  int err[2];
  MakePipe(in);
  MakePipe(out);
  MakePipe(err);
  pid_ = fork();
  if (pid_ == 0) {
    // The copies dup2 makes stay open across execv, while the pipe ends themselves close. If the
    // program kept in[1], it would never see its input end.
    dup2(OpenOr(inputFile, O_RDONLY, in[0]), STDIN_FILENO);
    dup2(OpenOr(outputFile, O_WRONLY | O_CREAT | O_TRUNC, out[1]), STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (inChild != nullptr) inChild();
    std::vector<char*> argv{const_cast<char*>(QEL_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(QEL_BINARY, argv.data());
    // Reached only when execv fails. _exit keeps the child from flushing output buffers copied
    // from the test process.
    _exit(127);
  }
  // The parent must drop its copies of the write ends, or reading would never come to the end of
  // the output.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  input_ = in[1];
  outputPipe_ = out[0];
  errorPipe_ = err[0];
}

ProgramProcess::~ProgramProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
}

void ProgramProcess::Send(const std::string& text) {
  if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
}

// Returns false only once both streams have been closed. A timeout also gives true, so callers
// keep their own deadline. A closed stream is -1, which poll skips, leaving its revents 0.
bool ProgramProcess::ReadSome(int milliseconds) {
  pollfd streams[] = {{outputPipe_, POLLIN, 0}, {errorPipe_, POLLIN, 0}};
  std::string* into[] = {&output_, &errors_};
  if (outputPipe_ < 0 && errorPipe_ < 0) return false;
  if (poll(streams, 2, milliseconds) <= 0) return true;
  for (int i = 0; i < 2; ++i) {
    if (streams[i].revents == 0) continue;
    char buffer[4096];
    ssize_t count = read(streams[i].fd, buffer, sizeof buffer);
    if (count > 0) {
      into[i]->append(buffer, static_cast<std::size_t>(count));
    } else {
      close(streams[i].fd);
      (i == 0 ? outputPipe_ : errorPipe_) = -1;
    }
  }
  return true;
}

bool ProgramProcess::WaitForOutput(const std::string& text) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Searches everything gathered so far, so text that came before the call counts. The last bytes
  // are searched before ReadSome can report false.
  while (output_.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline || !ReadSome(50)) return false;
  }
  return true;
}

void ProgramProcess::Signal(int signal) { kill(pid_, signal); }

// Closing the input lets a program that reads to the end finish. The output is drained before
// waitpid, because a child blocked on a full pipe would never exit. Gives -1 for a child ended by
// a signal and for a second call.
int ProgramProcess::Wait() {
  if (input_ >= 0) close(input_);
  input_ = -1;
  // A program that does not end is ended.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ReadSome(100)) {
    if (std::chrono::steady_clock::now() > deadline) kill(pid_, SIGKILL);
  }
  int status = 0;
  if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
