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
