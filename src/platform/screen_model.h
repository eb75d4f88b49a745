#pragma once
// The in-memory text screen, 80 columns by 25 rows unless the terminal has
// more or fewer: a grid of (character, colour) cells, the text window, the
// cursor, wrapping, scrolling and line deletion. Keys come from a queue. The
// terminal renders this same model, so what tests see here is what a user
// sees.

#include <array>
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
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;     // the screen of the layout
  static constexpr int kMinRows = 24;  // the fewest that keep the layout usable

  explicit ScreenModel(int rows = kRows);

  bool IsInteractive() const override { return true; }
  int ScreenRows() const override;
  int WindowRows() const override;
  int TakeResizeShift() override;
  void ClearScreen() override;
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
  // Takes the next key from the queue; when the queue is empty it asks the
  // key source once for more, and ends the program (status 0) when none come.
  int ReadKey() override;
  // Asks the key poll (never the key source), also when keys are queued.
  bool KeyPressed() override;
  // Asks the key source when the queue is empty, and ends the program when
  // no key comes, as ReadKey does.
  void WaitForKey() override;
  // Keys up to Enter, printable ones echoed, Backspace taking one back;
  // Enter ends the echoed line.
  std::string ReadLine() override;
  void Pause(int milliseconds) override;

  // A new number of rows (at least kMinRows). A window that reached the last
  // row reaches the new last row; when the screen shrinks below the cursor,
  // the window's text moves up with it, and TakeResizeShift reports how far.
  void Resize(int rows);

  // Screen coordinates, 1-based, independent of the window.
  const ScreenCell& Cell(int column, int row) const;
  // The characters of one screen row, trailing blanks removed.
  std::string RowText(int row) const;
  // Cursor in screen coordinates.
  int CursorScreenColumn() const;
  int CursorScreenRow() const;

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
