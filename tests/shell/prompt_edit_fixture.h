#pragma once
// The line editor at the prompt, on a screen laid out as the program lays it
// out (the window covers screen rows 6 to 25), with the program's state as
// at start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/screen_model.h"
#include "shell/line_editor.h"
#include "shell/startup.h"
#include "test_support.h"

class PromptEdit : public ::testing::Test {
 protected:
  PromptEdit() {
    SetConsole(&screen_);
    ResetProgramState();
    screen_.SetWindow(1, 6, 80, 25);
    // Once the keys have run out, the window is looked at, and Enter ends
    // the edit.
    screen_.SetKeySource([this](ScreenModel& screen) {
      seen_.clear();
      seenColors_.clear();
      for (int row = 1; row <= screen.WindowRows(); ++row) {
        seen_.push_back(screen.RowText(row + 5));
        seenColors_.push_back(screen.Cell(1, row + 5).color);
      }
      seenCursorColumn_ = screen.CursorScreenColumn();
      seenCursorRow_ = screen.CursorScreenRow() - 5;
      screen.PushKey(kEnter);
    });
  }
  ~PromptEdit() override {
    SetConsole(nullptr);
    ResetProgramState();
  }

  // Writes the prompt on window row `row` and edits there with `keys`.
  std::string Edit(const KeyInput& keys, int row = 1) {
    text_.clear();
    cursorOffset_ = 0;
    screen_.GotoXY(1, row);
    screen_.Write("QEL> ");
    startColumn_ = screen_.WhereX();
    startRow_ = screen_.WhereY();
    return EditAgain(keys);
  }

  // Goes on editing the same line from where the last edit left it.
  std::string EditAgain(const KeyInput& keys) {
    keys.PushInto(screen_);
    return EditLine(text_, cursorOffset_, startColumn_, startRow_, kPromptMaxLength, ' ', kPromptAcceptMask);
  }

  // Window row `row` when the keys had run out.
  std::string Seen(int row) const { return seen_.at(static_cast<std::size_t>(row - 1)); }
  // Window row `row` now.
  std::string Row(int row) const { return screen_.RowText(row + 5); }

  ScreenModel screen_;
  std::string text_;
  int cursorOffset_ = 0;
  int startColumn_ = 0;
  int startRow_ = 0;
  std::vector<std::string> seen_;
  std::vector<int> seenColors_;  // of each row's first cell
  int seenCursorColumn_ = 0;
  int seenCursorRow_ = 0;
};
