#pragma once
// The console for pipes: lines in from a byte input, text out to a byte output.
// There is no screen: clearing, colours and cursor moves do nothing.
//
// Output is passed on before every read that may wait and every pause, and,
// while work runs that looks at the keyboard, at least every kProgressFlushMs. A stop signal
// (platform/signals.h) ends the program at the next look at the keyboard, at
// a read or after a pause, once the output has been passed on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

#include "platform/byte_streams.h"
#include "platform/console.h"

class PlainConsole : public Console {
 public:
  // `pause` is called for every pause; the program passes a real sleep,
  // tests a recorder.
  PlainConsole(std::unique_ptr<ByteInput> in, std::unique_ptr<ByteOutput> out,
               std::function<void(int)> pause);
  PlainConsole(std::istream& in, std::ostream& out, std::function<void(int)> pause);

  bool IsInteractive() const override { return false; }
  int ScreenRows() const override { return 25; }
  int WindowRows() const override { return 20; }
  int ScreenColumns() const override { return 80; }
  int TakeResizeShift() override { return 0; }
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
  // To the aside output, after the answers written so far, so that the two
  // keep their order where they meet; dropped when there is none.
  void WriteAside(const std::string& line) override;
  // Where WriteAside writes: the program's standard error, a test's stream.
  void SetAsideOutput(std::unique_ptr<ByteOutput> aside) { aside_ = std::move(aside); }
  void SetAsideOutput(std::ostream& aside);
  // The next character of the input. At the end of the input nothing more can
  // come: the program ends, as it does when the prompt's input ends.
  int ReadKey() override;
  // Never waits: a wait for a key goes on at once.
  bool KeyPressed() override;
  void WaitForKey() override {}
  // The next line of the input; the program ends at the end of the input.
  std::string ReadLine() override;
  void Pause(int milliseconds) override;
  void ReportFailedRun(const std::string& message) override;

  // Input without line ends (such as /dev/zero) must not fill the memory: a
  // line keeps at most this many bytes, and past kMaxEndlessBytes it has no
  // end and the input counts as ended after it.
  static constexpr std::size_t kMaxLineBytes = 4096;
  static constexpr std::size_t kMaxEndlessBytes = 64 << 20;
  // Output waits at most this long while work runs, so that a reader sees
  // progress, yet lines that come faster share a write.
  static constexpr std::int64_t kProgressFlushMs = 100;

  // The kept bytes may be fewer than the characters counted.
  bool NextInputLine(std::string& utf8, std::size_t& characters) override;

  // Passes the output on; a write that failed ends the program with a report.
  void FlushOutput();

 private:
  void FlushBeforeReading();
  void FlushIfDue();
  void EndIfStopped();
  [[noreturn]] void EndStopped();
  int NextByte();
  int PeekByte();
  [[noreturn]] void EndOfInput();

  std::unique_ptr<ByteInput> in_;
  std::unique_ptr<ByteOutput> out_;
  std::unique_ptr<ByteOutput> aside_;
  std::function<void(int)> pause_;
  int color_ = kLightGrey;
  bool ended_ = false;
  bool unflushed_ = false;  // written since the last flush
  std::int64_t lastFlushMs_;
};
