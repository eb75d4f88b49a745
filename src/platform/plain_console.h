#pragma once
// The console for pipes: lines in from a stream, text out to a stream.
// There is no screen: clearing, colours and cursor moves do nothing.

#include <functional>
#include <istream>
#include <ostream>

#include "platform/console.h"

class PlainConsole : public Console {
 public:
  // `pause` is called for every pause; the program passes a real sleep,
  // tests a recorder.
  PlainConsole(std::istream& in, std::ostream& out, std::function<void(int)> pause);

  bool IsInteractive() const override { return false; }
  void ClearScreen() override {}
  void ClearWindow() override {}
  void SetTextColor(int color) override { color_ = color; }
  int TextColor() const override { return color_; }
  void SetNormalColors() override { color_ = kLightGrey; }
  void SetWindow(int, int, int, int) override {}
  void GotoXY(int, int) override {}
  int WhereX() const override { return 1; }
  int WhereY() const override { return 1; }
  void Write(const std::string& text) override;
  void NewLine() override;
  void DeleteLine() override {}
  // The next character of the input (0 at its end).
  int ReadKey() override;
  // Never waits: a wait for a key goes on at once.
  bool KeyPressed() override { return true; }
  void WaitForKey() override {}
  // The next line of the input, empty at its end.
  std::string ReadLine() override;
  void Pause(int milliseconds) override;

  // The next input line, false at the end of the input.
  bool NextInputLine(std::string& line);

 private:
  void FlushBeforeReading();

  std::istream& in_;
  std::ostream& out_;
  std::function<void(int)> pause_;
  int color_ = kLightGrey;
};
