#include "platform/screen_model.h"

#include <algorithm>
#include <utility>

#include "platform/keys.h"
#include "platform/program.h"

struct ScreenModel::State {
  std::vector<std::array<ScreenCell, kColumns>> cells;
  std::vector<bool> changed;
  int resizeShift = 0;
  int color = kLightGrey;
  // The window in screen coordinates; the cursor relative to it.
  int left = 1, top = 1, right = kColumns, bottom = kRows;
  int x = 1, y = 1;
  std::deque<int> keys;
  std::function<void(ScreenModel&)> keySource;
  std::function<void(ScreenModel&)> keyPoll;
  std::function<void(int)> pauseHandler;

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }

  ScreenCell& At(int column, int row) {
    changed[row - 1] = true;
    return cells[row - 1][column - 1];
  }

  void BlankRow(int row, int from, int to) {
    for (int column = from; column <= to; ++column) At(column, row) = ScreenCell{' ', color};
  }

  void ScrollWindowUp() {
    for (int row = top; row < bottom; ++row) {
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
    if (++x > Width()) {
      x = 1;
      LineFeed();
    }
  }

  // Backspace echo of a typed line: steps back over a wrap as well.
  void StepBack() {
    if (x > 1) {
      --x;
    } else if (y > 1) {
      x = Width();
      --y;
    }
  }
};

ScreenModel::ScreenModel(int rows) : state_(std::make_shared<State>()) {
  state_->cells.resize(static_cast<std::size_t>(rows));
  state_->changed.assign(static_cast<std::size_t>(rows), true);
  state_->bottom = rows;
}

int ScreenModel::ScreenRows() const { return static_cast<int>(state_->cells.size()); }

int ScreenModel::WindowRows() const { return state_->Height(); }

int ScreenModel::TakeResizeShift() { return std::exchange(state_->resizeShift, 0); }

void ScreenModel::Resize(int rows) {
  State& s = *state_;
  int shift = std::max(0, CursorScreenRow() - rows);
  for (int k = 0; k < shift; ++k) s.ScrollWindowUp();
  s.y -= shift;
  s.resizeShift += shift;
  bool windowToLastRow = s.bottom == ScreenRows();
  s.cells.resize(static_cast<std::size_t>(rows));
  s.changed.assign(static_cast<std::size_t>(rows), true);
  if (windowToLastRow || s.bottom > rows) s.bottom = rows;
  s.top = std::min(s.top, s.bottom);
  s.y = std::clamp(s.y, 1, s.Height());
}

void ScreenModel::ClearScreen() {
  State& s = *state_;
  for (int row = 1; row <= ScreenRows(); ++row) s.BlankRow(row, 1, kColumns);
  s.x = 1;
  s.y = 1;
}

void ScreenModel::ClearWindow() {
  State& s = *state_;
  for (int row = s.top; row <= s.bottom; ++row) s.BlankRow(row, s.left, s.right);
  s.x = 1;
  s.y = 1;
}

void ScreenModel::SetTextColor(int color) { state_->color = color & 15; }

int ScreenModel::TextColor() const { return state_->color; }

void ScreenModel::SetNormalColors() { state_->color = kLightGrey; }

void ScreenModel::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kColumns || bottom > ScreenRows() || left > right || top > bottom)
    return;
  State& s = *state_;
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
      s.LineFeed();
    } else {
      s.Put(static_cast<unsigned char>(c));
    }
  }
}

void ScreenModel::NewLine() { Write("\r\n"); }

void ScreenModel::DeleteLine() {
  State& s = *state_;
  for (int row = s.top + s.y - 1; row < s.bottom; ++row) {
    for (int column = s.left; column <= s.right; ++column) s.At(column, row) = s.cells[row][column - 1];
  }
  s.BlankRow(s.bottom, s.left, s.right);
}

void ScreenModel::WaitForKey() {
  State& s = *state_;
  if (s.keys.empty() && s.keySource) s.keySource(*this);
  // No key will ever come: a test's queue has run dry, or the keyboard is gone.
  if (s.keys.empty()) EndProgram(0);
}

int ScreenModel::ReadKey() {
  WaitForKey();
  State& s = *state_;
  int key = s.keys.front();
  s.keys.pop_front();
  return key;
}

bool ScreenModel::KeyPressed() {
  State& s = *state_;
  if (s.keyPoll) s.keyPoll(*this);
  return !s.keys.empty();
}

std::string ScreenModel::ReadLine() {
  State& s = *state_;
  std::string line;
  for (;;) {
    int key = ReadKey();
    if (key == kEnter) break;
    if (key == 0) {
      ReadKey();  // the scan code of an extended key, which a typed line ignores
    } else if (key == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      s.StepBack();
      s.At(s.left + s.x - 1, s.top + s.y - 1) = ScreenCell{' ', s.color};
    } else if (key >= 32 && key != 127 && !IsUnicodeKey(key)) {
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

const ScreenCell& ScreenModel::Cell(int column, int row) const { return state_->cells[row - 1][column - 1]; }

std::string ScreenModel::RowText(int row) const {
  std::string text;
  for (const ScreenCell& cell : state_->cells[row - 1]) text += static_cast<char>(cell.character);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int ScreenModel::CursorScreenColumn() const { return state_->left + state_->x - 1; }

int ScreenModel::CursorScreenRow() const { return state_->top + state_->y - 1; }

void ScreenModel::PushKeys(const std::string& text) {
  for (char c : text) PushKey(static_cast<unsigned char>(c));
}

void ScreenModel::PushKey(int code) { state_->keys.push_back(code); }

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
  state_->changed.assign(state_->changed.size(), false);
  return rows;
}
