#pragma once
// The text console: one interface, three implementations (the screen model,
// the terminal that renders it, and the plain console for pipes).
//
// Text is code page 437. Positions are 1-based and relative to the current
// window. A '\r' in written text returns to column 1, a '\n' moves one row down
// (scrolling the window on its last row); NewLine() writes both.

#include <cstddef>
#include <string>
#include <utility>

// The sixteen colours of the text palette.
enum PaletteColor : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

class Console {
 public:
  virtual ~Console() = default;

  // False for the plain console: no banner, no prompt, no editor, no cursor.
  virtual bool IsInteractive() const = 0;
  // Rows of the whole screen and of the current window.
  virtual int ScreenRows() const = 0;
  virtual int WindowRows() const = 0;
  // Columns of the whole screen: 80, or more in a wider terminal. The
  // program's windows span them all, so text wraps at this width.
  virtual int ScreenColumns() const = 0;
  // Rows the window's text moved up since the last call because the screen
  // was made smaller; whoever keeps a row of the window moves it up as much.
  virtual int TakeResizeShift() = 0;

  virtual void ClearScreen() = 0;  // whole screen, cursor to (1,1)
  virtual void ClearWindow() = 0;  // the window only, cursor to (1,1)
  virtual void SetTextColor(int color) = 0;
  virtual int TextColor() const = 0;
  virtual void SetNormalColors() = 0;  // light grey on black
  // Confines output to the rectangle given in screen coordinates (1-based).
  virtual void SetWindow(int left, int top, int right, int bottom) = 0;
  virtual void GotoXY(int column, int row) = 0;
  virtual int WhereX() const = 0;
  virtual int WhereY() const = 0;
  virtual void Write(const std::string& text) = 0;
  void WriteLine(const std::string& text = "") {
    Write(text);
    NewLine();
  }
  virtual void NewLine() = 0;
  // Deletes the cursor's row of the window: the rows below move up, the last
  // one becomes blank.
  virtual void DeleteLine() = 0;
  // A line for the person at the console that is no part of the program's
  // answers, such as a hint: the screen shows it as any other line; the
  // plain console writes it to standard error, so that piped output holds
  // the answers alone.
  virtual void WriteAside(const std::string& line) { WriteLine(line); }

  // One key without echo. An extended key arrives as 0 followed, on the next
  // call, by its PC scan code.
  virtual int ReadKey() = 0;
  // True when a key is waiting; the key is not read and nothing waits. The
  // terminal looks at the keyboard here, so that a Ctrl+C stops the work and
  // a hang-up ends the program even while keys wait unread.
  virtual bool KeyPressed() = 0;
  // Waits until a key is waiting, without reading it.
  virtual void WaitForKey() = 0;
  // A whole line typed with echo, without its line end.
  virtual std::string ReadLine() = 0;
  // The next line of the input as its UTF-8 bytes, without its line end, and
  // the number of characters it held in all; false at the end of the input.
  // Only a console that is not interactive reads whole lines for the prompt:
  // the others have no input of this kind and end it at once.
  virtual bool NextInputLine(std::string& /*utf8*/, std::size_t& /*characters*/) { return false; }

  virtual void Pause(int milliseconds) = 0;

  // A failure that the run goes on after (an output file that cannot be
  // written), whose message has been written already. Only the plain console
  // does more: it writes the message on standard error too, and the run then
  // ends with status 1 (platform/program.h).
  virtual void ReportFailedRun(const std::string& /*message*/) {}

  // Whether Ctrl+C has stopped the work since the last TakeInterrupt. Only the
  // screen model records it; the plain console leaves Ctrl+C to its signal.
  bool Interrupted() const { return interrupted_; }
  // Whether it has, clearing the record: the prompt takes it once the work
  // has unwound.
  bool TakeInterrupt() { return std::exchange(interrupted_, false); }

 protected:
  void RecordInterrupt() { interrupted_ = true; }

 private:
  // Asked at every look of a long loop at the keyboard: a plain field, not
  // a call.
  bool interrupted_ = false;
};

// The console every Part writes to. Tests install their own.
Console& TheConsole();
void SetConsole(Console* console);

// The error with which work stopped by Ctrl+C unwinds.
inline constexpr char kInterruptedMessage[] = "Interrupted.";

// Every loop that may run for long calls this now and then: it looks at the
// keyboard (a closed terminal ends the program there), and once Ctrl+C has
// stopped the work it sets `error` to kInterruptedMessage and returns true,
// at every call until the prompt takes the interrupt.
bool CheckForInterrupt(std::string& error);
