// The built program in a real terminal: tmux runs it, send-keys types, and
// capture-pane reads the screen back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// One 80x25 tmux session on a private server, gone with the object. The pane
// stays after the program ends, so that its last screen can be read.
class TmuxSession {
 public:
  // Runs `program` under `environment`, then shows its exit status.
  explicit TmuxSession(const std::string& program, const std::string& environment = "") {
    std::string command = environment + " " + program + "; echo " + kExitStatusLine + "$?";
    static int sessions = 0;
    tmux_ = "LC_ALL=C.UTF-8 tmux -f /dev/null -L qelmath-test-" + std::to_string(getpid()) + "-" +
            std::to_string(++sessions);
    Output(tmux_ + " new-session -d -x 80 -y 25 " + ShellQuoted(command) +
           " \\; set-option -w remain-on-exit on");
  }
  ~TmuxSession() { Output(tmux_ + " kill-server 2>/dev/null"); }

  void Type(const std::string& text) const { Output(tmux_ + " send-keys -l " + ShellQuoted(text)); }
  // Key names as tmux knows them: Enter, Home, BSpace, C-c, ...
  void Press(const std::string& keys) const { Output(tmux_ + " send-keys " + keys); }

  // The visible screen; `options` "-e" adds the colours, "-S -" what
  // scrolled off above.
  std::string Screen(const std::string& options = "") const {
    return Output(tmux_ + " capture-pane -p " + options);
  }
  std::string Line(int row) const {
    return Output(tmux_ + " capture-pane -p -S " + std::to_string(row - 1) + " -E " + std::to_string(row - 1));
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
}

TEST(Terminal, EditingKeysArriveUnderEachTerminalType) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the real-terminal test needs it";
  for (const char* type : {"tmux-256color", "screen", "xterm-256color"}) {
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
