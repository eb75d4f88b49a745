/*
 * Types keys into a one-line script that echoes INPUT$ in brackets, then reads the screen: the
 * mark and the typed line stand on row 6, the echo or the refusal note on row 7.
 */
#include "shell/script_input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "test_support.h"

namespace {

using Keys = KeyInput;

// Runs a script that shows what INPUT$ read, with `keys` typed.
ScreenModel RunInput(const Keys& keys) {
  TempDirectory folder;
  folder.Write("input.qel", "ECHO \"[INPUT$]\"\n");
  ScreenModel screen;
  keys.PushInto(screen);
  RunOnScreen(screen, "input.qel");
  return screen;
}

}  // namespace

TEST(ScriptInput, TheLineIsTypedAfterAMarkWithTheKeysOfThePrompt) {
  struct Case {
    Keys keys;
    std::string line;
  };
  // In the first case Home puts x before abc, End and Left stop before c, and Delete removes it,
  // which leaves xab.
  const Case cases[] = {
      {"abc" + Keys::Extended(kHomeKey) + "x" + Keys::Extended(kEndKey) + Keys::Extended(kLeftKey) +
           Keys::Extended(kDeleteKey) + "\r",
       "xab"},
      {"zz\x1bok\r", "ok"},
      {"a" + Keys::Extended(kLeftKey) + Keys::Extended(kRightKey) + "b\r", "ab"},
      {"\r", ""},
      {"LABEL" + Keys::Extended(kUpKey) + "\r", "LABEL"},
  };
  for (const Case& c : cases) {
    ScreenModel screen = RunInput(c.keys);
    std::string shown = "? " + c.line;
    // The expected row loses its trailing spaces: for an empty line "? " becomes "?".
    EXPECT_EQ(screen.RowText(6), shown.substr(0, shown.find_last_not_of(' ') + 1));
    EXPECT_EQ(screen.Cell(1, 6).color, kLightBlue);
    EXPECT_EQ(screen.RowText(7), "[" + c.line + "]");
  }
}

TEST(ScriptInput, ARefusedCharacterIsNamedAsAtThePrompt) {
  // The keys run out, and the program ends, while the note stands.
  ScreenModel screen = RunInput("12~");
  EXPECT_EQ(screen.RowText(6), "? 12");
  EXPECT_EQ(screen.RowText(7), "Character \"~\" is not accepted.");
}

TEST(ScriptInput, CtrlLClearsTheWindowAndWritesTheMarkAgain) {
  // The literal is split because a hex escape takes every hex digit after it, so the 3 would join
  // \x0c.
  ScreenModel screen = RunInput(
      "12\x0c"
      "3\r");
  EXPECT_EQ(screen.RowText(1), "QEL Math, version 0.4 alpha");
  EXPECT_EQ(screen.RowText(6), "? 123");
  EXPECT_EQ(screen.RowText(7), "[123]");
}
