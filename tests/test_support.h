#pragma once
// Running the whole program in tests: plain mode (lines in, text out) and the
// screen model (keys in, screen out).

#include <optional>
#include <string>
#include <vector>

#include "platform/screen_model.h"

// What one plain-mode run produced.
struct PlainRun {
  std::string output;       // standard output, UTF-8
  std::string aside;        // standard error: the lines written aside
  std::vector<int> pauses;  // every pause asked for, in milliseconds
  int exitStatus = 0;
};

// Runs the program from start-up with `input` as standard input.
PlainRun RunPlain(const std::string& input, const std::optional<std::string>& scriptName = {});

// Runs the program on `screen` (keys already queued) until it ends; the
// program ends when the key queue runs dry. Returns the exit status.
int RunOnScreen(ScreenModel& screen, const std::optional<std::string>& scriptName = {});

// Keys for the screen model, as the terminal hands them over: text as its
// code page characters, an extended key as 0 and its scan code, a
// character the code page lacks as a Unicode key, a paste between the
// terminal's paste keys.
class KeyInput {
 public:
  KeyInput() = default;
  KeyInput(const char* text);  // NOLINT: keys are written as text
  KeyInput(const std::string& text);
  static KeyInput Extended(int scanCode);
  static KeyInput Unicode(char32_t code);
  static KeyInput Pasted(const KeyInput& keys);

  void PushInto(ScreenModel& screen) const;
  friend KeyInput operator+(KeyInput keys, const KeyInput& more);

 private:
  std::vector<int> codes_;
};

// Installs a console for a test that calls the Parts directly, and resets the
// program state; the destructor removes it.
class PlainFixtureConsole {
 public:
  PlainFixtureConsole();
  ~PlainFixtureConsole();
  // Everything written so far, UTF-8.
  std::string Output() const;
  void SetInput(const std::string& input);
  const std::vector<int>& Pauses() const;

 private:
  struct Impl;
  Impl* impl_;
};

// A fresh, empty directory for file tests; the process works inside it while
// the object lives.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  const std::string& Path() const { return path_; }
  // The content of a file in it, bytes as on disk.
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
  std::string previous_;
};

// The built program in a process of its own. Its standard input is a file
// or a pipe the test writes to; its standard output a file or a pipe the test
// reads, as is its standard error.
class ProgramProcess {
 public:
  // `arguments` follow the program's name; an empty `inputFile` or
  // `outputFile` is a pipe (see Send and Output); `inChild` runs in the new
  // process before the program (a resource limit).
  explicit ProgramProcess(const std::vector<std::string>& arguments, const std::string& inputFile = "",
                          const std::string& outputFile = "", void (*inChild)() = nullptr);
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  void Send(const std::string& text);
  // Reads until standard output holds `text`, for some seconds at most.
  bool WaitForOutput(const std::string& text);
  void Signal(int signal);
  // Closes the input, reads both streams to their end and gives the exit
  // status; -1 when no status came (a signal ended the process).
  int Wait();
  const std::string& Output() const { return output_; }
  const std::string& Errors() const { return errors_; }

 private:
  // Reads what has come, waiting up to `milliseconds`; false once both
  // streams have ended.
  bool ReadSome(int milliseconds);

  int pid_ = -1;
  int input_ = -1;
  int outputPipe_ = -1;
  int errorPipe_ = -1;
  std::string output_;
  std::string errors_;
};
