#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "shell/history.h"
#include "test_support.h"
#include "text/number_token.h"
#include "vars/variable_store.h"

namespace {

// The names the editor gives the keys.
constexpr char kEnterName[] = "\r";
constexpr char kEscName[] = "\x1b";

// Runs the program on a fresh screen with `keys` queued until they run dry.
int RunKeys(ScreenModel& screen, const std::string& keys) {
  screen.PushKeys(keys);
  return RunOnScreen(screen);
}

// The lines of a history file without the times of their entry.
std::string EnteredLines(const std::string& file) {
  std::string lines;
  for (std::size_t start = 0, end; (end = file.find('\n', start)) != std::string::npos; start = end + 1) {
    if (file[start] != '#') lines += file.substr(start, end + 1 - start);
  }
  return lines;
}

int NotesOn(const ScreenModel& screen) {
  int notes = 0;
  for (int row = 6; row <= ScreenModel::kRows; ++row) notes += screen.RowText(row).starts_with("Note: ");
  return notes;
}

// The user types a batch of keys each time the program waits for one, and,
// when `ctrlCAtLook` is given, Ctrl+C while work runs: at that look of the
// work at the keyboard, counted from the start.
void TypeWhenAsked(ScreenModel& screen, std::vector<std::string> batches, int ctrlCAtLook = 0) {
  auto next = std::make_shared<std::size_t>(0);
  screen.SetKeySource([batches = std::move(batches), next](ScreenModel& model) {
    if (*next < batches.size()) model.PushKeys(batches[(*next)++]);
  });
  auto looks = std::make_shared<int>(0);
  screen.SetKeyPoll([ctrlCAtLook, looks](ScreenModel& model) {
    if (++*looks == ctrlCAtLook) model.PushKeys("\x03");
  });
}

// The window's rows as text, one per line, up to the last one with text.
std::string WindowText(const ScreenModel& screen) {
  std::string text;
  for (int row = 6; row <= screen.ScreenRows(); ++row) text += screen.RowText(row) + "\n";
  return text.erase(text.find_last_not_of('\n') + 1);
}

// Open file descriptors of this process.
std::size_t OpenFileCount() {
  const std::filesystem::directory_iterator files("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(begin(files), end(files)));
}

// The row that shows `text`, or 0.
int RowOf(const ScreenModel& screen, const std::string& text) {
  for (int row = 1; row <= screen.ScreenRows(); ++row) {
    if (screen.RowText(row) == text) return row;
  }
  return 0;
}

}  // namespace

TEST(Startup, ShowsTheBannerAndThePromptBelowIt) {
  ScreenModel screen;
  EXPECT_EQ(RunKeys(screen, "QUIT\r"), 0);
  EXPECT_EQ(screen.RowText(1), "QEL Math, version 0.4 alpha");
  EXPECT_NE(screen.RowText(2), "");
  EXPECT_EQ(screen.RowText(3), "");
  EXPECT_EQ(screen.RowText(4), "Write QUIT to exit, HELP for more options.");
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= static_cast<int>(screen.RowText(row).size()); ++column) {
      EXPECT_EQ(screen.Cell(column, row).color, kGreen) << row << "," << column;
    }
  }
  EXPECT_EQ(screen.RowText(5), "");
  EXPECT_EQ(screen.RowText(6).substr(0, 5), "QEL> ");
  for (int column = 1; column <= 5; ++column) EXPECT_EQ(screen.Cell(column, 6).color, kLightBlue);
}

TEST(Startup, QuitLeavesTheLastOutputOnTheScreen) {
  ScreenModel screen;
  RunKeys(screen, "QUIT\r");
  EXPECT_EQ(screen.RowText(6), "QEL> QUIT");
  EXPECT_EQ(screen.RowText(1), "QEL Math, version 0.4 alpha");
}

TEST(Startup, StartsWithAnsZeroAndPi) {
  PlainFixtureConsole console;
  ASSERT_NE(FindVariable("ANS"), nullptr);
  EXPECT_EQ(FindVariable("ANS")->value, "0");
  ASSERT_NE(FindVariable("PI"), nullptr);
  EXPECT_EQ(FindVariable("PI")->value, MakeToken(std::numbers::pi_v<long double>));
  EXPECT_EQ(history.count, 1);
}

TEST(Startup, UpRecallsTheLastLineAtTheNextPrompt) {
  ScreenModel screen;
  screen.PushKeys("1+1\r");
  screen.PushExtendedKey(kUpKey);
  screen.PushKeys(kEnterName);
  RunOnScreen(screen);
  EXPECT_EQ(screen.RowText(6), "QEL> 1+1");
  EXPECT_EQ(screen.RowText(7), "1+1");
  EXPECT_EQ(screen.RowText(8), "2");
  EXPECT_EQ(screen.RowText(9), "");
  EXPECT_EQ(screen.RowText(10), "QEL> 1+1");
  EXPECT_EQ(screen.RowText(11), "1+1");
  EXPECT_EQ(history.count, 2);  // the repeat is stored once
}

TEST(Startup, EscEmptiesTheLineAndEnterOnSpacesKeepsEditing) {
  ScreenModel screen;
  RunKeys(screen, std::string("9*9") + kEscName + "   \r1+1\r");
  EXPECT_EQ(screen.RowText(6), "QEL>    1+1");
  EXPECT_EQ(screen.RowText(7), "1+1");
  EXPECT_EQ(screen.RowText(8), "2");
  EXPECT_EQ(history.slots[1], "   1+1");
}

// The wait at the end of a script says so; after the key the script's output
// stays, as QUIT leaves the prompt's.
TEST(Startup, ScriptModeSaysItWaitsAndLeavesTheOutput) {
  TempDirectory directory;
  directory.Write("S.QEL", "ECHO \"done\"\r\n");
  ScreenModel screen;
  std::string note;
  int noteColor = 0;
  screen.SetKeySource([&](ScreenModel& model) {
    if (!note.empty()) return;
    note = model.RowText(8);
    noteColor = model.Cell(1, 8).color;
    model.PushKeys("x");
  });
  EXPECT_EQ(RunOnScreen(screen, "S.QEL"), 0);
  EXPECT_EQ(note, "- The script has ended: press a key to leave -");
  EXPECT_EQ(noteColor, kBrown);
  EXPECT_EQ(screen.RowText(1), "QEL Math, version 0.4 alpha");
  EXPECT_EQ(screen.RowText(6), "done");
  EXPECT_EQ(screen.RowText(8), "");
  EXPECT_TRUE(screen.HasQueuedKeys());  // the key is detected, not read
}

TEST(Startup, ScriptModeShowsTheScriptOutputUntilAKeyComes) {
  TempDirectory directory;
  directory.Write("S.QEL", "ECHO \"done\"\r\n");
  ScreenModel screen;
  EXPECT_EQ(RunOnScreen(screen, "S.QEL"), 0);
  EXPECT_EQ(screen.RowText(6), "done");
}

TEST(Startup, ScriptModeInPlainModeEndsAtTheScriptEnd) {
  TempDirectory directory;
  directory.Write("S.QEL", "ECHO \"done\"\r\n2+3\r\n");
  PlainRun run = RunPlain("QUIT\n", "S.QEL");
  EXPECT_EQ(run.output, "done\n\n");
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(Startup, QuitEndsThePlainRunAtOnce) {
  PlainRun run = RunPlain("QUIT\n2+3\n");
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(Startup, EndOfInputEndsThePlainRun) {
  PlainRun run = RunPlain("");
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(Startup, PlainLinesAreTakenAsTypedAtThePrompt) {
  struct Case {
    std::string input;
    std::string expected;
  } cases[] = {
      {"2(3+4)\n", "2(3+4)\n2*7\n14\n\n"},  // no line break before the steps
      {"2+3\r\n", "2+3\n5\n\n"},            // CR LF line end
      {"2+3", "2+3\n5\n\n"},                // last line without an end
      {"   \n\nQUIT\n2+3\n", ""},           // lines of spaces are skipped
      {"DEC 2" + std::string(229, ' ') + "\n", "Current decimals to show are now 2.\n\n"},  // 234 characters
      {"\tDEC\t3\n", "Current decimals to show are now 3.\n\n"},  // a tab counts as a space
      // The signs pasted from documents: multiplication, division, minus, middle dot.
      {"2\u00D73\n6\u00F72\u00B73\n3\u22122\n", "2*3\n6\n\n6/2*3\n3*3\n9\n\n3-2\n1\n\n"},
  };
  for (const Case& c : cases) {
    PlainRun run = RunPlain(c.input);
    EXPECT_EQ(run.output, c.expected) << c.input;
    EXPECT_EQ(run.exitStatus, 0) << c.input;
  }
}

// A line the prompt could not have taken as it stands is refused with the
// reason, never evaluated as another calculation; the next line goes on.
TEST(Startup, PlainLinesThatCannotBeTypedAreRefused) {
  struct Case {
    std::string input;
    std::string error;
  } cases[] = {
      {"1+1" + std::string(2, '\0') + "2", "Error: Character U+0000 at column 4 is not accepted."},
      {"SIN(30\xB0)", "Error: Byte 0xB0 at column 7 is not UTF-8."},  // Latin-1, not UTF-8
      {"SET X_Y=5", "Error: Character \"_\" at column 6 is not accepted."},
      {"2$", "Error: Character \"$\" at column 2 is not accepted."},
      {"(1\u20AC)", "Error: Character U+20AC at column 3 is not accepted."},  // no code-page form
      {"\u00E9", "Error: Character \"\u00E9\" at column 1 is not accepted."},
      // 116 ones and 100 make 235 characters, one more than the prompt takes.
      {[] {
         std::string sum;
         for (int i = 0; i < 116; ++i) sum += "1+";
         return sum + "100";
       }(),
       "Error: Line of 235 characters; the limit is 234."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunPlain(c.input + "\n2+2\n").output, c.error + "\n\n2+2\n4\n\n") << c.input;
  }
}

TEST(Startup, PlainLinesAreStoredInTheHistoryAsTyped) {
  RunPlain("  2 + 3\nDEC\n   \n");
  EXPECT_EQ(history.count, 3);
  EXPECT_EQ(history.slots[1], "  2 + 3");
  EXPECT_EQ(history.slots[2], "DEC");
}

TEST(Startup, OutputOfALongLineStartsBelowAllOfItWhereverTheCursorStood) {
  // 90 characters fill the prompt row and ten cells of the next; Enter is
  // pressed with the cursor back at the start of the line.
  ScreenModel screen;
  std::string line = "1";
  for (int i = 0; i < 44; ++i) line += "+1";
  line += "+";  // 90 characters, an expression the validation refuses
  screen.PushKeys(line);
  screen.PushExtendedKey(kHomeKey);
  RunKeys(screen, "\rQUIT\r");
  EXPECT_EQ(screen.RowText(7), line.substr(75));
  EXPECT_EQ(screen.RowText(8), "This is not a valid expression.");
}

// The layout holds at any height: banner on rows 1 to 4, row 5 blank, the
// window from row 6 to the last row, where a new prompt stands two rows up
// to leave room for the rows of its editing area.
TEST(Startup, TheWindowTakesEveryRowOfTheScreen) {
  for (int rows : {24, 25, 40}) {
    ScreenModel screen(rows);
    std::string keys;
    for (int i = 0; i < 12; ++i) keys += "1+" + std::to_string(i) + "\r";
    RunKeys(screen, keys);
    EXPECT_EQ(screen.RowText(1), "QEL Math, version 0.4 alpha") << rows;
    EXPECT_EQ(screen.RowText(5), "") << rows;
    EXPECT_EQ(screen.RowText(rows - 2), "QEL>") << rows;
    EXPECT_EQ(screen.RowText(rows - 4), "12") << rows;
    EXPECT_EQ(screen.RowText(rows - 5), "1+11") << rows;
  }
}

// Made smaller while the prompt waits, the screen moves its text up so that
// the prompt stays in view, and typing goes on in the prompt's row.
TEST(Startup, APromptKeepsItsRowThroughAResize) {
  ScreenModel screen(40);
  std::string keys;
  for (int i = 0; i < 9; ++i) keys += "1+" + std::to_string(i) + "\r";
  screen.PushKeys(keys);
  bool resized = false;
  screen.SetKeySource([&resized](ScreenModel& model) {
    if (std::exchange(resized, true)) return;
    model.Resize(24, 80);
    model.PushKeys("3+3");
  });
  RunOnScreen(screen);
  EXPECT_EQ(screen.ScreenRows(), 24);
  EXPECT_EQ(screen.RowText(24), "QEL> 3+3");
  EXPECT_EQ(screen.RowText(22), "9");
  EXPECT_EQ(screen.RowText(1), "QEL Math, version 0.4 alpha");
  EXPECT_EQ(screen.CursorScreenRow(), 24);
  EXPECT_EQ(screen.CursorScreenColumn(), 9);
}

// Ctrl+D ends the program on an empty line only; inside a line it does nothing.
TEST(Startup, CtrlDOnAnEmptyLineQuits) {
  ScreenModel screen;
  screen.PushKeys(
      "12\x04"
      "3\r\x04");
  screen.SetKeySource([](ScreenModel&) { ADD_FAILURE() << "Ctrl+D did not end the program"; });
  EXPECT_EQ(RunOnScreen(screen), 0);
  EXPECT_EQ(screen.RowText(7), "123");
  EXPECT_EQ(screen.RowText(9), "QEL>");
}

// The history file: its lines come back with Up, every entered line is
// written to it, and a file that cannot be written is noted once.
TEST(Startup, TheHistoryFileIsReadAndWritten) {
  TempDirectory directory;
  directory.Write("history", "2+3\nDEC 2\nbad\x01line\n");
  KeepHistoryIn(directory.Path() + "/history");
  ScreenModel screen;
  screen.PushKeys("1+1\r");
  screen.PushExtendedKey(kUpKey);
  screen.PushExtendedKey(kUpKey);
  screen.PushKeys("\r");
  RunOnScreen(screen);
  EXPECT_EQ(screen.RowText(10), "QEL> DEC 2");
  EXPECT_EQ(EnteredLines(directory.Read("history")), "2+3\nDEC 2\n1+1\nDEC 2\n");

  std::filesystem::create_directory("qelmath");
  directory.Write("qelmath/history", "");
  KeepHistoryIn(directory.Path() + "/qelmath/history/history");
  ScreenModel failing;
  RunKeys(failing, "1+1\r2+2\r");
  KeepHistoryIn("");
  EXPECT_EQ(NotesOn(failing), 1);
}

// Without a place for the file, the first prompt says so, once.
TEST(Startup, NoPlaceForTheHistoryFileIsNotedOnce) {
  KeepHistoryIn("", "HOME is not set");
  ScreenModel screen;
  RunKeys(screen, "1+1\r2+2\r");
  KeepHistoryIn("");
  EXPECT_EQ(screen.RowText(6), "Note: the history file cannot be kept (HOME is not set).");
  EXPECT_EQ(NotesOn(screen), 1);
}

// Ctrl+C while work runs stops that work, says so in the error colour and
// returns to the prompt, where the variables, the settings and the history
// are as they were. The work goes on long enough for the Ctrl+C to come
// while it runs.
TEST(Startup, CtrlCStopsTheWorkAndKeepsTheSession) {
  TempDirectory directory;
  directory.Write("LOOP.QEL", ":A\r\nSET X=1\r\nGOTO A\r\n");
  for (const char* work : {"EXEC LOOP.QEL", "INT(\"X\",0,1,1000000)", "SET B=INT(\"X\",0,1,1000000)",
                           "WRITE INT(\"X\",0,1,1000000)"}) {
    ScreenModel screen(40);
    TypeWhenAsked(screen, {"SET A=7\r", "DEC 2\r", std::string(work) + "\r", "A/3\r"}, 2000);
    RunOnScreen(screen);
    int row = RowOf(screen, "Interrupted.");
    ASSERT_NE(row, 0) << work << "\n" << WindowText(screen);
    EXPECT_EQ(screen.Cell(1, row).color, kMagenta) << work;
    EXPECT_EQ(RowOf(screen, "Interrupted.\r"), 0);
    EXPECT_EQ(screen.RowText(row + 1), "") << work;
    EXPECT_EQ(screen.RowText(row + 2), "QEL> A/3") << work;
    EXPECT_EQ(screen.RowText(row + 4), "2.33") << work << "\n" << WindowText(screen);
    // Nothing else reported the stop: no error of SET, nothing twice.
    std::string text = WindowText(screen);
    EXPECT_EQ(text.find("Interrupted."), text.rfind("Interrupted.")) << work << "\n" << text;
    EXPECT_EQ(text.find("Cannot set"), std::string::npos) << work;
    EXPECT_EQ(FindVariable("B"), nullptr) << work;
    EXPECT_EQ(history.count, 5) << work;
  }
}

// A step after a pause that Ctrl+C cut short is neither shown nor written,
// and the output file gets no report of the stop.
TEST(Startup, CtrlCInADelayStopsBeforeTheNextStep) {
  TempDirectory directory;
  ScreenModel screen;
  TypeWhenAsked(screen, {"WRITE ON\r", "DELAY 30000\r", "(1+2)*(3+4)\r", "DELAY 0\r", "1+1\r"});
  int pauses = 0;
  screen.SetPauseHandler([&](int milliseconds) {
    EXPECT_EQ(milliseconds, 30000);
    if (++pauses == 2) screen.PushKeys("\x03");
  });
  RunOnScreen(screen);
  EXPECT_EQ(pauses, 2);
  std::string text = WindowText(screen);
  EXPECT_NE(text.find("(1+2)(3+4)\n3(3+4)\nInterrupted.\n\nQEL> DELAY 0"), std::string::npos) << text;
  EXPECT_EQ(directory.Read("OUTPUT.TXT"),
            "----------------------\r\n(1+2)(3+4)\r\n3(3+4)\r\n----------------------\r\n1+1\r\n2\r\n");
}

// The help pager, INPUT$ and KEY$ wait for the user; a Ctrl+C there stops
// the list or the script, and the script's file is closed.
TEST(Startup, CtrlCWhereTheWorkWaitsForTheUser) {
  TempDirectory directory;
  directory.Write("ASK.QEL", "SET A=INPUT$\r\nECHO \"after\"\r\n");
  directory.Write("KEY.QEL", "SET A=KEY$\r\nECHO \"after\"\r\n");
  for (const char* line : {"HELP FUNCTIONS", "EXEC ASK.QEL", "EXEC KEY.QEL"}) {
    ScreenModel screen(40);
    TypeWhenAsked(screen, {"SET A=7\r", std::string(line) + "\r", "12\x03", "A+1\r"});
    std::size_t filesBefore = OpenFileCount();
    RunOnScreen(screen);
    std::string text = WindowText(screen);
    EXPECT_NE(text.find("Interrupted.\n\nQEL> A+1\n7+1\n8"), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("after"), std::string::npos) << line;
    EXPECT_EQ(text.find("TRUNC(x)"), std::string::npos) << line;  // the list stopped at its pause
    EXPECT_EQ(OpenFileCount(), filesBefore) << line;
  }
}

// Page Up shows the output that scrolled away; the next key returns to the
// live rows, and QUIT leaves those.
TEST(Startup, PageUpShowsTheOutputThatScrolledAway) {
  ScreenModel screen;
  std::string keys;
  for (int i = 0; i < 10; ++i) keys += "1+" + std::to_string(i) + "\r";
  std::string earlier;
  screen.SetKeySource([&, batch = 0](ScreenModel& model) mutable {
    if (batch == 2) earlier = WindowText(model);
    if (batch == 0) model.PushKeys(keys);
    if (batch == 1) model.PushExtendedKey(kPageUpKey);
    if (batch == 2) model.PushKeys("QUIT\r");
    ++batch;
  });
  RunOnScreen(screen);
  // 43 rows were written, the prompt's editing area among them: 23 kept, 18
  // of them shown above the 1 live row left, under the marker.
  EXPECT_TRUE(earlier.starts_with("1+1\n2\n\nQEL> 1+2\n")) << earlier;
  EXPECT_TRUE(earlier.ends_with("- Scrolled back 18 rows: Page Down goes forward, any other key returns -"))
      << earlier;
  EXPECT_EQ(screen.RowText(23), "QEL> QUIT");
  EXPECT_EQ(screen.RowText(21), "10");
  EXPECT_EQ(screen.RowsScrolledBack(), 0);
}

// In a wider window the echo and the editor wrap at its width; the banner
// and rows 1 to 5 keep their layout.
TEST(Startup, AWiderWindowIsUsedToItsWidth) {
  ScreenModel screen(25, 120);
  const std::string product = "1." + std::string(130, '0') + "1*2";  // 135 characters
  RunKeys(screen, product + "\r");
  EXPECT_EQ(screen.RowText(1), "QEL Math, version 0.4 alpha");
  EXPECT_EQ(screen.RowText(5), "");
  EXPECT_EQ(screen.RowText(6), "QEL> " + product.substr(0, 115));
  EXPECT_EQ(screen.RowText(7), product.substr(115));
  EXPECT_EQ(screen.RowText(8), product.substr(0, 120));
  EXPECT_EQ(screen.RowText(9), product.substr(120));
  EXPECT_EQ(screen.RowText(10), "2");
}

// Made wider while a line is edited, the prompt draws the line again at the
// new width before the key is taken.
TEST(Startup, ALineBeingEditedFollowsANewWidth) {
  ScreenModel screen;
  const std::string product = "1." + std::string(94, '0') + "1*2";  // 99 characters
  screen.PushKeys(product);
  screen.SetKeySource([resized = false](ScreenModel& model) mutable {
    if (std::exchange(resized, true)) return;
    model.Resize(25, 120);
    model.PushKeys("\r");
  });
  RunOnScreen(screen);
  EXPECT_EQ(screen.RowText(6), "QEL> " + product);
  EXPECT_EQ(screen.RowText(7), product);
  EXPECT_EQ(screen.RowText(8), "2");
}
