// The built program in a real terminal: tmux runs it, send-keys types, and
// capture-pane reads the screen back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr auto kSettleTime = std::chrono::seconds(3);
constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr char kExitStatusLine[] = "exit status ";

bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Standard output of a shell command.
std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// A folder of its own for the history file, so that no test touches the
// user's; gone with the object.
class StateFolder {
 public:
  StateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qelmath-state-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~StateFolder() { std::filesystem::remove_all(path_); }
  const std::string& Path() const { return path_; }
  // Writes a file into the folder and returns its path.
  std::string Write(const std::string& name, const std::string& content) const {
    std::string path = path_ + "/" + name;
    std::ofstream(path) << content;
    return path;
  }

 private:
  std::string path_;
};

// One tmux session (80x25 unless told) on a private server, gone with the
// object. The pane stays after the program ends, so that its last screen can
// be read.
class TmuxSession {
 public:
  // Runs `program` under `environment`, then shows its exit status. The
  // history file goes into `state`, or into a folder of the session's own.
  explicit TmuxSession(const std::string& program, const std::string& environment = "", int columns = 80,
                       int rows = 25, const StateFolder* state = nullptr) {
    const std::string& stateHome = state != nullptr ? state->Path() : ownState_.Path();
    std::string command = "XDG_STATE_HOME=" + ShellQuoted(stateHome) + " " + environment + " " + program +
                          "; echo " + kExitStatusLine + "$?";
    static int sessions = 0;
    tmux_ = "LC_ALL=C.UTF-8 tmux -f /dev/null -L qelmath-test-" + std::to_string(getpid()) + "-" +
            std::to_string(++sessions);
    Output(tmux_ + " new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
           ShellQuoted(command) + " \\; set-option -w remain-on-exit on");
  }
  // The program's processes are looked up before the server goes, and any
  // still there a few seconds after the hang-up are killed: under the leak
  // checker, its stop of the process at exit can race with the hang-up and
  // leave the process spinning with no terminal, long after the tests.
  ~TmuxSession() {
    std::string programs =
        Output("pgrep -P \"$(" + tmux_ + " display-message -p '#{pane_pid}' 2>/dev/null)\"");
    Output(tmux_ + " kill-server 2>/dev/null");
    if (programs.empty()) return;
    for (char& c : programs) c = c == '\n' ? ' ' : c;
    Output(
        "for i in $(seq 30); do alive=; for p in " + programs +
        "; do kill -0 $p 2>/dev/null && alive=1; done; [ -z \"$alive\" ] && exit; sleep 0.1; done; kill -9 " +
        programs + " 2>/dev/null");
  }

  void Resize(int columns, int rows) const {
    Output(tmux_ + " resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }

  void Type(const std::string& text) const { Output(tmux_ + " send-keys -l " + ShellQuoted(text)); }
  // Key names as tmux knows them: Enter, Home, BSpace, C-c, ...
  void Press(const std::string& keys) const { Output(tmux_ + " send-keys " + keys); }
  // Pastes `text` as a terminal does, marked as pasted when the program
  // asked for it; line ends go as Enter.
  void Paste(const std::string& text) const {
    Output(tmux_ + " set-buffer -- " + ShellQuoted(text) + " \\; paste-buffer -p");
  }

  // The visible screen; `options` "-e" adds the colours, "-S -" what
  // scrolled off above.
  std::string Screen(const std::string& options = "") const {
    return Output(tmux_ + " capture-pane -p " + options);
  }
  std::string Line(int row) const {
    return Output(tmux_ + " capture-pane -p -S " + std::to_string(row - 1) + " -E " +
                  std::to_string(row - 1));
  }

  // Waits until the screen shows `text`, for a few seconds at most.
  bool WaitFor(const std::string& text, const std::string& options = "") const {
    return WaitUntil([&] { return Screen(options).find(text) != std::string::npos; });
  }
  bool WaitForLine(int row, const std::string& text) const {
    return WaitUntil([&] { return Line(row) == text + "\n"; });
  }
  // The status line comes from the shell that ran the program: tmux itself
  // does not always collect the status of a pane's process in time.
  bool WaitForEnd(int status) const {
    return WaitFor(kExitStatusLine + std::to_string(status) + "\n", "-S -");
  }

 private:
  template <typename Condition>
  static bool WaitUntil(Condition condition) {
    auto deadline = std::chrono::steady_clock::now() + kSettleTime;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(kPollInterval);
    }
    return true;
  }

  StateFolder ownState_;
  std::string tmux_;
};

}  // namespace

TEST(Terminal, EditsEvaluatesRecallsPausesAndQuits) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  TmuxSession session(QEL_BINARY);
  ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << session.Screen();
  EXPECT_EQ(session.Line(1), "QEL Math, version 0.4 alpha\n");
  EXPECT_EQ(session.Line(4), "Write QUIT to exit, HELP for more options.\n");

  // 2(9+44, corrected in the middle to 2(3+4).
  session.Type("2(9+44");
  session.Press("BSpace Home Right Right DC");
  session.Type("3");
  session.Press("End");
  session.Type(")");
  ASSERT_TRUE(session.WaitForLine(6, "QEL> 2(3+4)")) << session.Screen();
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForLine(11, "QEL>")) << session.Screen();
  EXPECT_EQ(session.Line(7), "2(3+4)\n");
  EXPECT_EQ(session.Line(8), "2*7\n");
  EXPECT_EQ(session.Line(9), "14\n");

  session.Press("Up");
  ASSERT_TRUE(session.WaitForLine(11, "QEL> 2(3+4)")) << session.Screen();
  session.Press("BSpace BSpace");
  session.Type("5)");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForLine(16, "QEL>")) << session.Screen();
  EXPECT_EQ(session.Line(14), "16\n");

  session.Type("30\u00B015'");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitFor("0.528")) << session.Screen();
  EXPECT_EQ(session.Line(17), "30\u00B015'\n");

  // The unmatched ")" turns the tail red as it is typed; the error comes in
  // magenta, the prompt in light blue.
  session.Type("2)+3");
  ASSERT_TRUE(session.WaitFor("\x1b[31m)+3", "-e")) << session.Screen("-e");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitFor("\x1b[35mThis is not a valid expression.", "-e")) << session.Screen("-e");
  EXPECT_NE(session.Screen("-e").find("\x1b[94mQEL> "), std::string::npos);

  session.Type("HELP FUNCTIONS");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitFor("- Press a key to continue -")) << session.Screen();
  EXPECT_NE(session.Screen().find("INT(\"function\",xi,xs[,n])"), std::string::npos);
  EXPECT_EQ(session.Screen().find("LN(x)"), std::string::npos);
  session.Press("Down");
  ASSERT_TRUE(session.WaitFor("VAL(\"function\",x)")) << session.Screen();
  EXPECT_EQ(session.Screen().find("- Press a key to continue -"), std::string::npos);
  // The prompt on the last row moved up two rows to make room for its line.
  ASSERT_TRUE(session.WaitForLine(23, "QEL>")) << session.Screen();

  session.Type("QUIT");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
  std::string last = session.Screen("-S -");
  for (const char* shown : {"QEL Math, version 0.4 alpha", "VAL(\"function\",x)", "QEL> QUIT"}) {
    EXPECT_NE(last.find(shown), std::string::npos) << shown << " in\n" << last;
  }
  // The copy left on the normal screen ends at its last row of text, in the
  // colours the program's screen showed, the bright and the dark.
  EXPECT_NE(last.find(std::string("QEL> QUIT\n") + kExitStatusLine), std::string::npos) << last;
  std::string coloured = session.Screen("-e -S -");
  for (const char* shown : {"\x1b[32mQEL Math, version", "\x1b[94mQEL> \x1b[37mQUIT"}) {
    EXPECT_NE(coloured.find(shown), std::string::npos) << shown << " in\n" << coloured;
  }
}

// tmux sends DEL for Backspace whatever the type; the VT220's description
// names ^H instead, so DEL arrives there as a plain character.
TEST(Terminal, EditingKeysArriveUnderEachTerminalType) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  for (const char* type : {"tmux-256color", "screen", "xterm-256color", "vt220"}) {
    TmuxSession session(QEL_BINARY, std::string("TERM=") + type);
    ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << type << "\n" << session.Screen();
    session.Type("123");
    session.Press("Home");
    session.Type("A");
    session.Press("End");
    session.Type("B");
    session.Press("Left Left DC Right Right");
    // None of these keys edits the line at the prompt; é is not accepted there.
    session.Press("PPage NPage IC F1 F2 F10 F11 F12 Up Down Tab");
    session.Type("\u00E9\u00B0X9");
    session.Press("BSpace");
    EXPECT_TRUE(session.WaitForLine(6, "QEL> A12B\u00B0X")) << type << "\n" << session.Screen();
    session.Press("C-c");
    ASSERT_TRUE(session.WaitForEnd(0)) << type << "\n" << session.Screen();
    EXPECT_NE(session.Screen("-S -").find("QEL> A12B\u00B0X"), std::string::npos) << type;
  }
}

// The help pager goes on at any key, the function keys at both ends of the
// range the terminal decodes among them.
TEST(Terminal, FunctionKeysTurnTheHelpPage) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  TmuxSession session(QEL_BINARY);
  for (const char* key : {"F1", "F10"}) {
    session.Press("C-l");
    ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << key << "\n" << session.Screen();
    session.Type("HELP FUNCTIONS");
    session.Press("Enter");
    ASSERT_TRUE(session.WaitFor("- Press a key to continue -")) << key << "\n" << session.Screen();
    session.Press(key);
    ASSERT_TRUE(session.WaitFor("VAL(\"function\",x)")) << key << "\n" << session.Screen();
    EXPECT_EQ(session.Screen().find("- Press a key to continue -"), std::string::npos) << key;
  }
  session.Press("C-d");
  ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
}

// Nothing typed or pasted is changed on its way in: the signs of documents
// are their operators, and what the line cannot take is named, not dropped.
TEST(Terminal, TypedAndPastedTextGoesInUnchanged) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  TmuxSession session(QEL_BINARY);
  ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << session.Screen();
  session.Type("12\u00D73");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForLine(8, "36")) << session.Screen();
  session.Paste("12\u00D73\n5\u22122\n");
  ASSERT_TRUE(session.WaitForLine(12, "36")) << session.Screen();
  ASSERT_TRUE(session.WaitForLine(16, "3")) << session.Screen();

  session.Paste("2\u00B2+1\n3+3\n");
  ASSERT_TRUE(
      session.WaitForLine(19, "Character \"\u00B2\" is not accepted. The rest of the paste is left out."))
      << session.Screen();
  EXPECT_EQ(session.Line(18), "QEL> 2\n");
  session.Press("Escape");
  ASSERT_TRUE(session.WaitForLine(19, "")) << session.Screen();

  // 1234 fifty times is 61700; the line keeps 47 of them and says so.
  std::string sum = "1234";
  while (sum.size() < 249) sum += "+1234";
  session.Paste(sum);
  ASSERT_TRUE(session.WaitFor("The line holds at most 234 characters. The rest of the paste is left out."))
      << session.Screen();
  session.Press("Enter");
  ASSERT_TRUE(session.WaitFor("\n57998\n")) << session.Screen();
  session.Press("C-d");
  ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
}

TEST(Terminal, TheKeysOfTerminalPrograms) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  for (const char* type : {"screen", "xterm-256color"}) {
    TmuxSession session(QEL_BINARY, std::string("TERM=") + type);
    ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << type << "\n" << session.Screen();
    session.Type("2+3*4.5");
    session.Press("M-b");
    session.Type("X");
    session.Press("C-Left");
    session.Type("Y");
    session.Press("C-a");
    session.Type("(");
    session.Press("C-e");
    session.Type(")");
    ASSERT_TRUE(session.WaitForLine(6, "QEL> (2+3*YX4.5)")) << type << "\n" << session.Screen();
    session.Press("M-b M-b M-f C-Right");
    session.Type("Z");
    ASSERT_TRUE(session.WaitForLine(6, "QEL> (2+3*YX4.5Z)")) << type << "\n" << session.Screen();
    session.Press("C-w C-a C-k");
    ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << type << "\n" << session.Screen();
    session.Press("C-y Left C-u");
    ASSERT_TRUE(session.WaitForLine(6, "QEL> )")) << type << "\n" << session.Screen();

    // Esc with a letter hard on its heels is Alt with the letter: a key is
    // typed only once the line is clear.
    session.Press("Escape");
    ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << type << "\n" << session.Screen();
    session.Type("sq");
    session.Press("Tab");
    session.Type("16)");
    session.Press("Enter");
    ASSERT_TRUE(session.WaitForLine(8, "4")) << type << "\n" << session.Screen();
    session.Type("co");
    session.Press("Tab Tab");
    ASSERT_TRUE(session.WaitForLine(11, "COLOR  COMB(  COMBR(  COS(  COT(")) << type << "\n"
                                                                             << session.Screen();

    session.Press("Escape");
    ASSERT_TRUE(session.WaitForLine(11, "")) << type << "\n" << session.Screen();
    session.Press("C-r");
    session.Type("q");
    ASSERT_TRUE(session.WaitForLine(10, "QEL> sqrt(16)")) << type << "\n" << session.Screen();
    EXPECT_EQ(session.Line(11), "Reverse search: q\n");
    session.Press("C-g");
    ASSERT_TRUE(session.WaitForLine(10, "QEL>")) << type << "\n" << session.Screen();
    session.Press("C-r");
    session.Type("16");
    session.Press("Enter");
    ASSERT_TRUE(session.WaitForLine(12, "4")) << type << "\n" << session.Screen();

    session.Type("7*6");
    session.Press("C-l");
    ASSERT_TRUE(session.WaitForLine(6, "QEL> 7*6")) << type << "\n" << session.Screen();
    EXPECT_EQ(session.Line(1), "QEL Math, version 0.4 alpha\n");
    EXPECT_EQ(session.Line(7), "\n");
    session.Press("Enter");
    ASSERT_TRUE(session.WaitForLine(8, "42")) << type << "\n" << session.Screen();
    session.Press("C-d");
    ASSERT_TRUE(session.WaitForEnd(0)) << type << "\n" << session.Screen();
  }
}

// Most terminals open at 80x24: the window then has rows 6 to 24, and the
// prompt on its last row moves up as at 80x25.
TEST(Terminal, RunsAt80x24AndFollowsAResize) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  TmuxSession session(QEL_BINARY, "", 80, 24);
  ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << session.Screen();
  for (int i = 0; i < 7; ++i) {
    session.Type("1+" + std::to_string(i));
    session.Press("Enter");
  }
  // Seven results of four rows each: the window has scrolled, the banner not,
  // and the prompt stands two rows up for the rows of its editing area.
  ASSERT_TRUE(session.WaitForLine(22, "QEL>")) << session.Screen();
  EXPECT_EQ(session.Line(20), "7\n");
  EXPECT_EQ(session.Line(1), "QEL Math, version 0.4 alpha\n");

  session.Resize(80, 30);
  ASSERT_TRUE(session.WaitForLine(1, "QEL Math, version 0.4 alpha")) << session.Screen();
  session.Type("2+2");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForLine(26, "QEL>")) << session.Screen();
  EXPECT_EQ(session.Line(24), "4\n");

  session.Resize(70, 20);
  ASSERT_TRUE(session.WaitFor("QEL Math: the window is 70x20, smaller than 80x24")) << session.Screen();
  session.Resize(80, 24);
  // Smaller than before: the text moved up so that the prompt stays in view.
  ASSERT_TRUE(session.WaitForLine(24, "QEL>")) << session.Screen();
  EXPECT_EQ(session.Line(22), "4\n");
  session.Type("3+3");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForLine(22, "QEL>")) << session.Screen();
  EXPECT_EQ(session.Line(20), "6\n");
  session.Press("C-d");
  ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
}

// A terminal that cannot place the cursor gets plain mode with the reason.
TEST(Terminal, PlainModeSaysWhy) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  struct Case {
    std::string environment;
    int columns, rows;
    std::string reason;
  } cases[] = {
      {"TERM=dumb", 80, 25, "the terminal type 'dumb' cannot place the cursor"},
      {"TERM=no-such-terminal", 80, 25, "the terminal type 'no-such-terminal' is unknown"},
  };
  for (const Case& c : cases) {
    TmuxSession session(QEL_BINARY, c.environment, c.columns, c.rows);
    ASSERT_TRUE(session.WaitFor("QEL Math: " + c.reason + "; plain mode.")) << session.Screen();
    session.Type("2*3");
    session.Press("Enter");
    ASSERT_TRUE(session.WaitFor("2*3\n6\n")) << session.Screen();
    session.Press("C-d");
    ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
  }
}

TEST(Terminal, NoColorMeansNoColourAtAll) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  TmuxSession session(QEL_BINARY, "NO_COLOR=1");
  ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << session.Screen();
  session.Type("(1+2)*3");
  session.Press("Enter");
  session.Type("2)");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitFor("This is not a valid expression.")) << session.Screen();
  std::string coloured = session.Screen("-e");
  EXPECT_EQ(coloured.find("\x1b["), std::string::npos) << coloured;
}

// With EXPLAIN ON a step's note stands beside it in the message colour, or
// under it, cut at spaces, when it is too long for the row.
TEST(Terminal, ExplainedStepsShowTheirNotes) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  TmuxSession session(QEL_BINARY);
  ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << session.Screen();
  session.Type("EXPLAIN ON");
  session.Press("Enter");
  session.Type("2(3+4)");
  session.Press("Enter");
  session.Type("MEAN(1+2,3*4)");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitFor("7.5  MEAN(3,12) = 7.5: the function MEAN")) << session.Screen();
  const std::string screen = session.Screen();
  for (const char* shown :
       {"\n2*7  3+4 = 7: the innermost group first\n",
        "\n14  2*7 = 14: products and quotients before sums, left to right\n",
        "\nMEAN(3,12)\n    1+2 = 3: sums and differences, left to right; 3*4 = 12: products and\n"
        "    quotients before sums, left to right\n"}) {
    EXPECT_NE(screen.find(shown), std::string::npos) << shown << " in\n" << screen;
  }
  EXPECT_NE(session.Screen("-e").find("7\x1b[33m  3+4 = 7: the innermost group first\x1b[37m"),
            std::string::npos)
      << session.Screen("-e");
}

// Ctrl+C stops the work, wherever it is, and the session goes on: in a
// script that loops, in a long power, in a long pause, in a long integral.
// Keys typed during the work before the Ctrl+C are dropped with it.
TEST(Terminal, CtrlCStopsLoopsAndLongEvaluations) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  StateFolder folder;
  std::string script = folder.Write("loop.qel", ":A\nSET X=1\nGOTO A\n");
  for (const std::string& line :
       {"EXEC " + script, std::string("DELAY 30000"), std::string("INT(\"SIN(X)^2+X\",0,1,1000000)")}) {
    TmuxSession session(QEL_BINARY);
    ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << session.Screen();
    session.Type("SET A=7");
    session.Press("Enter");
    session.Type(line);
    session.Press("Enter");
    if (line.starts_with("DELAY")) {
      session.Type("1+1");
      session.Press("Enter");
    }
    session.Type("x");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    session.Press("C-c");
    ASSERT_TRUE(session.WaitFor("Interrupted.\n\nQEL>")) << line << "\n" << session.Screen();
    EXPECT_NE(session.Screen("-e").find("\x1b[35mInterrupted."), std::string::npos) << line;
    if (line.starts_with("DELAY")) {
      session.Type("DELAY 0");
      session.Press("Enter");
    }
    session.Type("A*6");
    session.Press("Enter");
    ASSERT_TRUE(session.WaitFor("7*6\n42\n")) << line << "\n" << session.Screen();
    EXPECT_EQ(session.Screen().find("QEL> xA*6"), std::string::npos) << line;
    session.Press("C-c");
    ASSERT_TRUE(session.WaitForEnd(0)) << line << "\n" << session.Screen();
  }
}

// Output that scrolled out of the window comes back with Page Up, under a
// marker; any other key returns to the live rows and does its own work.
TEST(Terminal, PageUpShowsWhatScrolledAway) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  TmuxSession session(QEL_BINARY);
  ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << session.Screen();
  for (int i = 0; i < 10; ++i) {
    session.Type("1+" + std::to_string(i));
    session.Press("Enter");
  }
  ASSERT_TRUE(session.WaitFor("1+9\n10\n")) << session.Screen();
  EXPECT_EQ(session.Screen().find("QEL> 1+2"), std::string::npos);
  session.Press("PPage");
  ASSERT_TRUE(
      session.WaitForLine(25, "- Scrolled back 18 rows: Page Down goes forward, any other key returns -"))
      << session.Screen();
  EXPECT_EQ(session.Line(9), "QEL> 1+2\n");
  EXPECT_EQ(session.Line(1), "QEL Math, version 0.4 alpha\n");
  session.Press("NPage");
  ASSERT_TRUE(session.WaitForLine(23, "QEL>")) << session.Screen();
  session.Press("PPage");
  ASSERT_TRUE(session.WaitFor("- Scrolled back 18")) << session.Screen();
  session.Type("2");
  ASSERT_TRUE(session.WaitForLine(23, "QEL> 2")) << session.Screen();
  EXPECT_EQ(session.Screen().find("Scrolled back"), std::string::npos);
  session.Press("BSpace C-d");
  ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
}

// Ctrl+Z gives the terminal back to the shell; at fg the whole screen comes
// back and the session goes on. Job control needs a shell of its own.
TEST(Terminal, CtrlZSuspendsAndResumeRedraws) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  TmuxSession session("PS1='shell> ' bash --norc --noprofile -i");
  ASSERT_TRUE(session.WaitFor("shell>")) << session.Screen();
  session.Type(std::string(QEL_BINARY));
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << session.Screen();
  session.Type("2+3");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForLine(10, "QEL>")) << session.Screen();
  session.Press("C-z");
  ASSERT_TRUE(session.WaitFor("Stopped")) << session.Screen();
  EXPECT_EQ(session.Screen().find("QEL Math, version"), std::string::npos);
  session.Type("fg");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForLine(1, "QEL Math, version 0.4 alpha")) << session.Screen();
  EXPECT_EQ(session.Line(8), "5\n");
  session.Type("A=1");
  session.Press("BSpace BSpace BSpace");
  session.Type("4*4");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForLine(12, "16")) << session.Screen();
  session.Press("C-d");
  ASSERT_TRUE(session.WaitFor("shell>")) << session.Screen();
  session.Type("exit");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
}

// A window below 80x24 shows a note and runs the program unseen; once it is
// large enough the program is there, with what was typed meanwhile.
TEST(Terminal, AStartInASmallWindowComesAliveWhenItGrows) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  TmuxSession session(QEL_BINARY, "", 79, 24);
  ASSERT_TRUE(session.WaitForLine(1, "QEL Math: the window is 79x24, smaller than 80x24"))
      << session.Screen();
  session.Type("2*3");
  session.Press("Enter");
  session.Press("Up");
  session.Resize(80, 24);
  ASSERT_TRUE(session.WaitForLine(1, "QEL Math, version 0.4 alpha")) << session.Screen();
  EXPECT_EQ(session.Line(8), "6\n");
  ASSERT_TRUE(session.WaitForLine(10, "QEL> 2*3")) << session.Screen();
  session.Press("Escape C-d");
  ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
}

// A wider window is used: the editor and the echo wrap at its width, and
// the banner's rows stay as they are.
TEST(Terminal, AWideWindowIsUsedToItsWidth) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  TmuxSession session(QEL_BINARY, "", 120, 30);
  ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << session.Screen();
  EXPECT_EQ(session.Line(1), "QEL Math, version 0.4 alpha\n");
  const std::string product = "1." + std::string(130, '0') + "1*2";
  session.Type(product);
  ASSERT_TRUE(session.WaitForLine(7, product.substr(115))) << session.Screen();
  EXPECT_EQ(session.Line(6), "QEL> " + product.substr(0, 115) + "\n");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForLine(10, "2")) << session.Screen();
  EXPECT_EQ(session.Line(8), product.substr(0, 120) + "\n");
  EXPECT_EQ(session.Line(9), product.substr(120) + "\n");
  session.Press("C-d");
  ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
}

// A script named on the command line says when it waits at its end, and its
// output stays on the terminal after the key.
TEST(Terminal, ACommandLineScriptLeavesItsOutput) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  StateFolder folder;
  std::string script = folder.Write("show.qel", "SET R=6\nECHO \"The answer:\"\nECHO R*7\n");
  TmuxSession session(std::string(QEL_BINARY) + " " + ShellQuoted(script));
  ASSERT_TRUE(session.WaitFor("- The script has ended: press a key to leave -")) << session.Screen();
  session.Type("q");
  ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
  std::string last = session.Screen("-S -");
  for (const char* shown : {"QEL Math, version 0.4 alpha", "The answer:\n6*7\n"}) {
    EXPECT_NE(last.find(shown), std::string::npos) << shown << " in\n" << last;
  }
  EXPECT_EQ(last.find("press a key"), std::string::npos) << last;
}

TEST(Terminal, TheHistoryIsKeptAcrossRuns) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  StateFolder state;
  {
    TmuxSession first(QEL_BINARY, "", 80, 25, &state);
    ASSERT_TRUE(first.WaitForLine(6, "QEL>")) << first.Screen();
    first.Type("2+3");
    first.Press("Enter");
    first.Type("DEC 2");
    first.Press("Enter");
    first.Press("C-d");
    ASSERT_TRUE(first.WaitForEnd(0)) << first.Screen();
  }
  TmuxSession second(QEL_BINARY, "", 80, 25, &state);
  ASSERT_TRUE(second.WaitForLine(6, "QEL>")) << second.Screen();
  second.Press("Up");
  ASSERT_TRUE(second.WaitForLine(6, "QEL> DEC 2")) << second.Screen();
  second.Press("Up");
  ASSERT_TRUE(second.WaitForLine(6, "QEL> 2+3")) << second.Screen();
  second.Press("Enter");
  ASSERT_TRUE(second.WaitForLine(8, "5")) << second.Screen();
  EXPECT_EQ(std::filesystem::exists(state.Path() + "/qelmath/history"), true);
}

// Two programs at once, one history: each line entered in either stays, in
// the order of entry, and a third program recalls them all.
TEST(Terminal, TwoProgramsSharingTheHistoryKeepBothTheirLines) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  StateFolder state;
  TmuxSession first(QEL_BINARY, "", 80, 25, &state);
  TmuxSession second(QEL_BINARY, "", 80, 25, &state);
  ASSERT_TRUE(first.WaitForLine(6, "QEL>")) << first.Screen();
  ASSERT_TRUE(second.WaitForLine(6, "QEL>")) << second.Screen();
  const std::pair<const TmuxSession*, std::string> lines[] = {
      {&first, "1+1"}, {&second, "22+2"}, {&first, "3*3"}};
  for (const auto& [session, line] : lines) {
    session->Type(line);
    session->Press("Enter");
    ASSERT_TRUE(session->WaitFor(line + "\n")) << session->Screen();
    // Times of entry a millisecond apart at least.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  first.Press("C-d");
  second.Press("C-d");
  ASSERT_TRUE(first.WaitForEnd(0)) << first.Screen();
  ASSERT_TRUE(second.WaitForEnd(0)) << second.Screen();
  TmuxSession third(QEL_BINARY, "", 80, 25, &state);
  ASSERT_TRUE(third.WaitForLine(6, "QEL>")) << third.Screen();
  for (const char* recalled : {"QEL> 3*3", "QEL> 22+2", "QEL> 1+1"}) {
    third.Press("Up");
    ASSERT_TRUE(third.WaitForLine(6, recalled)) << third.Screen();
  }
}

// A relative XDG_STATE_HOME is ignored: the history goes to the home folder,
// and no folder is made where the program starts.
TEST(Terminal, ARelativeStateFolderIsIgnored) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  StateFolder home;
  StateFolder start;
  TmuxSession session("cd " + ShellQuoted(start.Path()) + " && HOME=" + ShellQuoted(home.Path()) +
                      " XDG_STATE_HOME=relstate " + QEL_BINARY);
  ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << session.Screen();
  session.Type("1+1");
  session.Press("Enter");
  session.Press("C-d");
  ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
  EXPECT_FALSE(std::filesystem::exists(start.Path() + "/relstate"));
  EXPECT_TRUE(std::filesystem::exists(home.Path() + "/.local/state/qelmath/history"));
}

// The screen goes to the terminal once per key, not once per cursor move or
// per character: strace counts the program's writes to the terminal.
TEST(Terminal, WritesOncePerKey) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  StateFolder folder;
  std::string trace = folder.Path() + "/trace";
  // A sanitizer's leak check cannot run under strace.
  TmuxSession session("strace -o " + ShellQuoted(trace) + " -e trace=write " + QEL_BINARY,
                      "ASAN_OPTIONS=detect_leaks=0");
  ASSERT_TRUE(session.WaitForLine(6, "QEL>")) << session.Screen();
  constexpr int kLines = 20;
  for (int i = 0; i < kLines; ++i) {
    // One key at a time, each shown before the next is sent.
    for (char c : std::string("1+") + std::to_string(i % 10)) {
      session.Type(std::string(1, c));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    session.Press("Enter");
    ASSERT_TRUE(session.WaitFor(std::to_string(1 + i % 10) + "\n\nQEL>")) << session.Screen();
  }
  session.Press("C-d");
  ASSERT_TRUE(session.WaitForEnd(0)) << session.Screen();
  std::string writes = Output("grep -c '^write(1,' " + ShellQuoted(trace));
  // Four keys a line, and ten writes to start and to end: curses's own
  // start, the banner and its keypad mode, the paste mode and the mouse
  // wheel's reporting switched on in one write each, the wheel's switched
  // off, curses's end, and the copy left on the terminal. On a busy machine
  // an evaluation may outlast the poll interval and show its progress in a
  // write of its own; a write per character or per move would still be
  // several times as many.
  constexpr int kStartAndEnd = 10;
  constexpr int kBusyMachine = 5;
  EXPECT_LE(std::stoi(writes), kLines * 4 + kStartAndEnd + kBusyMachine) << writes;
}
