/*
 * Keeps a text screen in memory: a grid of coloured cells, a window with a cursor inside it, and a
 * queue of keys. Written text goes character by character through Put into the grid, which flags
 * the touched rows until TakeChangedRows hands their numbers out. Rows that scroll out of the
 * window are kept, and WaitForKey turns page and wheel keys into a scrolled-back view of them,
 * going back to the live rows before it returns. ReadKey and ReadLine build on that wait. Screen
 * positions count from 1, the vectors behind them from 0.
 */
#include "platform/screen_model.h"

#include <algorithm>
#include <utility>

#include "platform/keys.h"
#include "platform/program.h"

namespace {

using Row = std::vector<ScreenCell>;

// The marker in the colour of the program's messages.
Row Marker(int rowsBack, int width) {
  std::string text = "- Scrolled back " + std::to_string(rowsBack) +
                     " rows: Page Down goes forward, any other key returns -";
  Row row(static_cast<std::size_t>(width));
  // A window narrower than the text cuts it off; cells past the end of the text stay default
  // cells.
  for (std::size_t i = 0; i < row.size() && i < text.size(); ++i)
    row[i] = ScreenCell{static_cast<unsigned char>(text[i]), kBrown};
  return row;
}

}  // namespace

struct ScreenModel::State {
  int columns = kMinColumns;
  std::vector<Row> cells;
  std::vector<bool> changed;
  int resizeShift = 0;
  int color = kLightGrey;
  // The window in screen coordinates; the cursor relative to it.
  int left = 1, top = 1, right = kMinColumns, bottom = kRows;
  int x = 1, y = 1;
  std::deque<int> keys;
  // How many kCtrlC codes `keys` holds, so that KeyPressed need not search for one. Code that adds
  // or removes such a key must adjust it.
  int queuedCtrlC = 0;
  // The window's part of every row that left it, oldest first; while the
  // view is scrolled back, `view` is what the screen shows.
  std::deque<Row> kept;
  int rowsBack = 0;
  std::vector<Row> view;
  std::function<void(ScreenModel&)> keySource;
  std::function<void(ScreenModel&)> keyPoll;
  std::function<void(int)> pauseHandler;

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  int Rows() const { return static_cast<int>(cells.size()); }

  // Takes screen coordinates and marks the row as changed at once, so it is for writing; code that
  // only reads a cell indexes `cells` itself.
  ScreenCell& At(int column, int row) {
    changed[row - 1] = true;
    return cells[row - 1][column - 1];
  }

  void BlankRow(int row, int from, int to) {
    for (int column = from; column <= to; ++column) At(column, row) = ScreenCell{' ', color};
  }

  Row WindowPart(int row) const {
    const Row& cellsOfRow = cells[row - 1];
    return Row(cellsOfRow.begin() + left - 1, cellsOfRow.begin() + right);
  }

  void Keep(Row row) {
    kept.push_back(std::move(row));
    if (kept.size() > static_cast<std::size_t>(kKeptRows)) kept.pop_front();
  }

  void ScrollWindowUp() {
    Keep(WindowPart(top));
    for (int row = top; row < bottom; ++row) {
      // `row` counts from 1, so cells[row] is the row below: for row 3 it is screen row 4. Going
      // downwards, each row is copied before it is overwritten.
      for (int column = left; column <= right; ++column) At(column, row) = cells[row][column - 1];
    }
    BlankRow(bottom, left, right);
  }

  void LineFeed() {
    if (y < Height()) {
      ++y;
    } else {
      ScrollWindowUp();
    }
  }

  void Put(unsigned char character) {
    At(left + x - 1, top + y - 1) = ScreenCell{character, color};
    // The wrap comes right after the last column: in a window 80 wide, a character at x = 80
    // leaves the cursor at x = 1 one row down. In the bottom right corner it therefore scrolls the
    // window.
    if (++x > Width()) {
      x = 1;
      LineFeed();
    }
  }

  // Backspace echo of a typed line: steps back over a wrap as well.
  void StepBack() {
    // From x = 1, y = 3 in a window 80 wide this goes to x = 80, y = 2; in the top left corner the
    // cursor stays.
    if (x > 1) {
      --x;
    } else if (y > 1) {
      x = Width();
      --y;
    }
  }

  // Drops the queued keys up to the first Ctrl+C.
  void DropThroughCtrlC() {
    while (keys.front() != kCtrlC) keys.pop_front();
    // The loop above ends only at a Ctrl+C, so the caller must first see that queuedCtrlC is above
    // 0.
    keys.pop_front();
    --queuedCtrlC;
  }

  // Rows a view key at the front of the queue scrolls back (forward when
  // negative); 0 for any other key. A page keeps one row of the last.
  int ViewKeyRows() const {
    if (keys.size() < 2 || keys[0] != 0) return 0;
    // The marker takes one row and one more is shown again: a window of 25 rows shows 24 and moves
    // by 23. A window of one or two rows still moves by 1.
    const int page = std::max(Height() - 2, 1);
    switch (keys[1]) {
      case kPageUpKey: return page;
      case kPageDownKey: return -page;
      case kWheelUpKey: return kWheelRows;
      case kWheelDownKey: return -kWheelRows;
      default: return 0;
    }
  }

  // The window's rows, but the last, show the kept and live rows from
  // `rowsBack` rows back; the last row shows the marker.
  void ComposeView() {
    view = cells;
    const int keptCount = static_cast<int>(kept.size());
    for (int i = 0; i + 1 < Height(); ++i) {
      // With 10 rows kept and rowsBack 3, the first three window rows show kept rows 7, 8 and 9; i
      // = 3 gives 10, which is the live row at `top`.
      const int source = keptCount - rowsBack + i;
      const Row shown =
          source < keptCount ? kept[static_cast<std::size_t>(source)] : WindowPart(top + source - keptCount);
      Row& target = view[static_cast<std::size_t>(top - 1 + i)];
      // A kept row is as wide as the window was when the row left it: a wider one is cut, a
      // narrower one filled up with default cells.
      for (int column = 0; column < Width(); ++column) {
        target[static_cast<std::size_t>(left - 1 + column)] =
            column < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(column)] : ScreenCell{};
      }
    }
    const Row marker = Marker(rowsBack, Width());
    std::copy(marker.begin(), marker.end(), view[static_cast<std::size_t>(bottom - 1)].begin() + left - 1);
  }

  void ScrollView(int rows) {
    // With 5 rows kept, a page of 23 from the live rows stops at 5.
    const int back = std::clamp(rowsBack + rows, 0, static_cast<int>(kept.size()));
    if (back == rowsBack) return;
    rowsBack = back;
    if (rowsBack > 0) ComposeView();
    // Needed on the return to the live rows too, because Cell then reads `cells` again instead of
    // `view`.
    for (int row = top; row <= bottom; ++row) changed[row - 1] = true;
  }

  void ShowLiveRows() { ScrollView(-rowsBack); }
};

ScreenModel::ScreenModel(int rows, int columns) : state_(std::make_shared<State>()) {
  State& s = *state_;
  s.columns = columns;
  s.cells.assign(static_cast<std::size_t>(rows), Row(static_cast<std::size_t>(columns)));
  s.changed.assign(static_cast<std::size_t>(rows), true);
  s.right = columns;
  s.bottom = rows;
}

int ScreenModel::ScreenRows() const { return state_->Rows(); }

int ScreenModel::WindowRows() const { return state_->Height(); }

int ScreenModel::ScreenColumns() const { return state_->columns; }

int ScreenModel::TakeResizeShift() { return std::exchange(state_->resizeShift, 0); }

void ScreenModel::Resize(int rows, int columns) {
  State& s = *state_;
  s.ShowLiveRows();
  // A cursor on screen row 25 and a new height of 20 give a shift of 5: the window scrolls up five
  // rows, which go to `kept`. This must come before `cells` is cut, since the cut drops the bottom
  // rows.
  int shift = std::max(0, CursorScreenRow() - rows);
  for (int k = 0; k < shift; ++k) s.ScrollWindowUp();
  s.y -= shift;
  s.resizeShift += shift;
  // Noted before the size changes. On a screen growing from 25 to 40 rows, a window ending at row
  // 25 grows to 40, while one ending at row 20 stays.
  bool windowToLastRow = s.bottom == s.Rows();
  bool windowToLastColumn = s.right == s.columns;
  s.cells.resize(static_cast<std::size_t>(rows));
  for (Row& row : s.cells) row.resize(static_cast<std::size_t>(columns));
  s.changed.assign(static_cast<std::size_t>(rows), true);
  s.columns = columns;
  if (windowToLastRow || s.bottom > rows) s.bottom = rows;
  if (windowToLastColumn || s.right > columns) s.right = columns;
  // Keeps the window at least one cell wide and high, so that the clamps below have a valid range.
  s.top = std::min(s.top, s.bottom);
  s.left = std::min(s.left, s.right);
  s.x = std::clamp(s.x, 1, s.Width());
  s.y = std::clamp(s.y, 1, s.Height());
}

void ScreenModel::ClearScreen() {
  State& s = *state_;
  for (int row = 1; row <= s.Rows(); ++row) s.BlankRow(row, 1, s.columns);
  s.x = 1;
  s.y = 1;
}

void ScreenModel::ClearWindow() {
  State& s = *state_;
  // Blank rows at the end are not kept: with text in rows 1 and 3 only, rows 1 to 3 are. An
  // all-blank window adds nothing.
  int lastWithText = s.bottom;
  const auto blank = [&s](int row) {
    const Row part = s.WindowPart(row);
    return std::all_of(part.begin(), part.end(),
                       [](const ScreenCell& cell) { return cell.character == ' '; });
  };
  while (lastWithText >= s.top && blank(lastWithText)) --lastWithText;
  for (int row = s.top; row <= lastWithText; ++row) s.Keep(s.WindowPart(row));
  for (int row = s.top; row <= s.bottom; ++row) s.BlankRow(row, s.left, s.right);
  s.x = 1;
  s.y = 1;
}

void ScreenModel::SetTextColor(int color) { state_->color = color & 15; }

int ScreenModel::TextColor() const { return state_->color; }

void ScreenModel::SetNormalColors() { state_->color = kLightGrey; }

void ScreenModel::SetWindow(int left, int top, int right, int bottom) {
  State& s = *state_;
  // A window that does not fit is ignored as a whole; the old window and cursor stay.
  if (left < 1 || top < 1 || right > s.columns || bottom > s.Rows() || left > right || top > bottom) return;
  s.left = left;
  s.top = top;
  s.right = right;
  s.bottom = bottom;
  s.x = 1;
  s.y = 1;
}

void ScreenModel::GotoXY(int column, int row) {
  State& s = *state_;
  s.x = std::clamp(column, 1, s.Width());
  s.y = std::clamp(row, 1, s.Height());
}

int ScreenModel::WhereX() const { return state_->x; }

int ScreenModel::WhereY() const { return state_->y; }

void ScreenModel::Write(const std::string& text) {
  State& s = *state_;
  for (char c : text) {
    if (c == '\r') {
      s.x = 1;
    } else if (c == '\n') {
      // A line feed alone keeps the column, which is why NewLine sends a CR as well.
      s.LineFeed();
    } else {
      s.Put(static_cast<unsigned char>(c));
    }
  }
}

void ScreenModel::NewLine() { Write("\r\n"); }

void ScreenModel::DeleteLine() {
  State& s = *state_;
  // Starts at the cursor's screen row: with top 5 and y 3 that is row 7. The deleted row does not
  // go to `kept`.
  for (int row = s.top + s.y - 1; row < s.bottom; ++row) {
    for (int column = s.left; column <= s.right; ++column) s.At(column, row) = s.cells[row][column - 1];
  }
  s.BlankRow(s.bottom, s.left, s.right);
}

void ScreenModel::WaitForKey() {
  State& s = *state_;
  for (;;) {
    if (s.keys.empty() && s.keySource) s.keySource(*this);
    // No key will ever come: a test's queue has run dry, or the keyboard is gone.
    if (s.keys.empty()) EndProgram(0);
    const int rows = s.ViewKeyRows();
    if (rows == 0) break;
    // Removes the 0 and the scan code together, so a view key handled here does not reach
    // ReadKey's caller.
    s.keys.erase(s.keys.begin(), s.keys.begin() + 2);
    s.ScrollView(rows);
  }
  s.ShowLiveRows();
}

int ScreenModel::ReadKey() {
  WaitForKey();
  State& s = *state_;
  int key = s.keys.front();
  s.keys.pop_front();
  if (key == kCtrlC) {
    --s.queuedCtrlC;
    RecordInterrupt();
  }
  return key;
}

bool ScreenModel::KeyPressed() {
  State& s = *state_;
  if (s.keyPoll) s.keyPoll(*this);
  // What was typed before the Ctrl+C is dropped with it: a, b, Ctrl+C, c leaves only c, and the
  // result is true.
  if (s.queuedCtrlC > 0) {
    s.DropThroughCtrlC();
    RecordInterrupt();
  }
  return !s.keys.empty();
}

std::string ScreenModel::ReadLine() {
  State& s = *state_;
  std::string line;
  for (;;) {
    int key = ReadKey();
    if (key == kEnter || key == kCtrlC) break;
    if (key == 0) {
      ReadKey();  // the scan code of an extended key, which a typed line ignores
    } else if (key == kBackspace) {
      // With nothing typed there is nothing to erase, so a prompt before the line stays.
      if (line.empty()) continue;
      line.pop_back();
      s.StepBack();
      s.At(s.left + s.x - 1, s.top + s.y - 1) = ScreenCell{' ', s.color};
    } else if (key >= 32 && key != kDel && !IsUnicodeKey(key)) {
      line += static_cast<char>(key);
      s.Put(static_cast<unsigned char>(key));
    }
  }
  NewLine();
  return line;
}

void ScreenModel::Pause(int milliseconds) {
  if (state_->pauseHandler) state_->pauseHandler(milliseconds);
}

const ScreenCell& ScreenModel::Cell(int column, int row) const {
  const State& s = *state_;
  const std::vector<Row>& shown = s.rowsBack > 0 ? s.view : s.cells;
  // The reference points into the model's own rows: use it before a call that changes them.
  return shown[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= state_->columns; ++column)
    text += static_cast<char>(Cell(column, row).character);
  // For a blank row the search gives npos, and npos + 1 is 0, so the whole text goes.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int ScreenModel::CursorScreenColumn() const { return state_->left + state_->x - 1; }

int ScreenModel::CursorScreenRow() const { return state_->top + state_->y - 1; }

int ScreenModel::RowsScrolledBack() const { return state_->rowsBack; }

void ScreenModel::PushKeys(const std::string& text) {
  // Without the cast, a character above 127 could become a negative key code where char is signed.
  for (char c : text) PushKey(static_cast<unsigned char>(c));
}

void ScreenModel::PushKey(int code) {
  state_->keys.push_back(code);
  if (code == kCtrlC) ++state_->queuedCtrlC;
}

void ScreenModel::PushExtendedKey(int scanCode) {
  PushKey(0);
  PushKey(scanCode);
}

bool ScreenModel::HasQueuedKeys() const { return !state_->keys.empty(); }

void ScreenModel::SetKeySource(std::function<void(ScreenModel&)> source) {
  state_->keySource = std::move(source);
}

void ScreenModel::SetKeyPoll(std::function<void(ScreenModel&)> poll) { state_->keyPoll = std::move(poll); }

void ScreenModel::SetPauseHandler(std::function<void(int)> handler) {
  state_->pauseHandler = std::move(handler);
}

std::vector<int> ScreenModel::TakeChangedRows() {
  std::vector<int> rows;
  for (int row = 1; row <= ScreenRows(); ++row) {
    if (state_->changed[row - 1]) rows.push_back(row);
  }
  // Each change is reported once: after writes to rows 3 and 7 the result is 3, 7, and a second
  // call gives nothing.
  state_->changed.assign(state_->changed.size(), false);
  return rows;
}
