#pragma once
// The in-memory text screen, 80 columns by 25 rows unless the terminal has
// more or fewer: a grid of (character, colour) cells, the text window, the
// cursor, wrapping, scrolling and line deletion, and the rows that scrolled
// out of the window, which the view can scroll back to. Keys come from a
// queue. The terminal renders this same model, so what tests see here is
// what a user sees.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"

struct ScreenCell {
  unsigned char character = ' ';
  int color = kLightGrey;
};

class ScreenModel : public Console {
 public:
  static constexpr int kRows = 25;        // the screen of the layout
  static constexpr int kMinRows = 24;     // the fewest that keep the layout usable
  static constexpr int kMinColumns = 80;  // the layout's width, and the fewest it needs
  static constexpr int kKeptRows = 1000;  // rows kept after they leave the window
  static constexpr int kWheelRows = 3;    // rows one step of the mouse wheel scrolls

  explicit ScreenModel(int rows = kRows, int columns = kMinColumns);

  bool IsInteractive() const override { return true; }
  int ScreenRows() const override;
  int WindowRows() const override;
  int ScreenColumns() const override;
  int TakeResizeShift() override;
  void ClearScreen() override;
  // The window's rows, up to its last one with text, are kept as if they had
  // scrolled away.
  void ClearWindow() override;
  void SetTextColor(int color) override;
  int TextColor() const override;
  void SetNormalColors() override;
  void SetWindow(int left, int top, int right, int bottom) override;
  void GotoXY(int column, int row) override;
  int WhereX() const override;
  int WhereY() const override;
  void Write(const std::string& text) override;
  void NewLine() override;
  void DeleteLine() override;
  // Takes the next key from the queue, as WaitForKey leaves it. A Ctrl+C
  // read here is also recorded as an interrupt.
  int ReadKey() override;
  // Asks the key poll (never the key source), also when keys are queued. A
  // Ctrl+C among the queued keys stops the work: it is recorded as an
  // interrupt, and it and the keys typed before it are dropped.
  bool KeyPressed() override;
  // Asks the key source when the queue is empty, and ends the program
  // (status 0) when no key comes. Page Up, Page Down and the mouse wheel are
  // taken here: they scroll the view through the kept rows, and the wait
  // goes on. Any other key shows the live rows again before it is read.
  void WaitForKey() override;
  // Keys up to Enter, printable ones echoed, Backspace taking one back;
  // Enter ends the echoed line, and so does a Ctrl+C.
  std::string ReadLine() override;
  void Pause(int milliseconds) override;

  // A new size (at least kMinRows by kMinColumns); the view shows the live
  // rows. A window that reached the last row or column reaches the new one;
  // when the screen shrinks below the cursor, the window's text moves up
  // with it, and TakeResizeShift reports how far.
  void Resize(int rows, int columns);

  // What the screen shows, in screen coordinates, 1-based, independent of
  // the window. While the view is scrolled back, the window's rows show kept
  // rows, and its last row a marker that says so.
  const ScreenCell& Cell(int column, int row) const;
  // The characters of one shown row, trailing blanks removed.
  std::string RowText(int row) const;
  // Cursor in screen coordinates.
  int CursorScreenColumn() const;
  int CursorScreenRow() const;
  // How many rows the view stands back from the live rows; 0 shows them.
  int RowsScrolledBack() const;

  // Key queue. Text is queued as its characters; extended keys as 0 and the
  // scan code.
  void PushKeys(const std::string& text);
  void PushKey(int code);
  void PushExtendedKey(int scanCode);
  bool HasQueuedKeys() const;

  // Called when a key is wanted and the queue is empty; it may push keys,
  // and may wait for them. Pushing none means that no key will ever come.
  // The terminal uses it to read the real keyboard.
  void SetKeySource(std::function<void(ScreenModel&)> source);
  // Called by every KeyPressed; it must not wait, and may push the keys that
  // have arrived.
  void SetKeyPoll(std::function<void(ScreenModel&)> poll);
  // Called for every pause (tests record, the terminal sleeps).
  void SetPauseHandler(std::function<void(int)> handler);

  // Rows changed since the last call, for rendering only what changed.
  std::vector<int> TakeChangedRows();

 private:
  // Implementation state is the implementer's.
  struct State;
  std::shared_ptr<State> state_;
};
