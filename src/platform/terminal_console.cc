#include "platform/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/keys.h"
#include "platform/program.h"

namespace {

constexpr int kEscapeDelayMs = 25;
// How long one wait for a key lasts before the hang-up flag is looked at again.
constexpr int kKeyWaitMs = 200;
constexpr int kPollIntervalMs = 50;
constexpr int kSleepSliceMs = 20;
constexpr int kHangUpStatus = 129;

// Curses numbers of the eight base colours of the text palette.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
// Standard output colours of the same eight, for the copy left on the normal screen.
constexpr int kAnsiColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Terminal {
  ScreenModel* model = nullptr;
  SCREEN* screen = nullptr;
  bool alternateScreen = false;
  bool colors = true;
  bool sixteenColors = false;
  bool tooSmall = false;  // the window is below the layout: a note instead
  bool cursorShown = true;
  // When the keyboard was last looked at: work that a key started shows its
  // progress only once it has run for a poll interval.
  std::chrono::steady_clock::time_point lastLook;
};

Terminal terminal;
volatile std::sig_atomic_t hungUp = 0;

void OnHangUp(int) { hungUp = 1; }

void InstallHangUpHandler() {
  struct sigaction action {};
  action.sa_handler = OnHangUp;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
}

// Wide-character curses needs a UTF-8 locale; the numeric locale stays "C".
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void InitColors() {
  terminal.colors = ColorsWanted() && has_colors();
  if (!terminal.colors) return;
  start_color();
  terminal.sixteenColors = COLORS >= 16 && COLOR_PAIRS > 16;
  int pairs = terminal.sixteenColors ? 16 : 8;
  for (int color = 0; color < pairs; ++color) {
    short foreground = static_cast<short>(kCursesColor[color % 8] + (color >= 8 ? 8 : 0));
    init_pair(static_cast<short>(color + 1), foreground, COLOR_BLACK);
  }
}

// Terminals with eight colours show the bright half as bold.
void CellStyle(int color, attr_t& attributes, short& pair) {
  if (!terminal.colors) {
    attributes = A_NORMAL;
    pair = 0;
  } else if (terminal.sixteenColors) {
    attributes = A_NORMAL;
    pair = static_cast<short>(color + 1);
  } else {
    attributes = color >= 8 ? A_BOLD : A_NORMAL;
    pair = static_cast<short>(color % 8 + 1);
  }
}

void DrawCell(int column, int row, const ScreenCell& cell) {
  wchar_t text[2] = {L' ', L'\0'};
  // Control codes would show as two-cell ^X forms and shift the row.
  if (cell.character >= 32 && cell.character != 127)
    text[0] = static_cast<wchar_t>(Cp437ToUnicode(cell.character));
  attr_t attributes = A_NORMAL;
  short pair = 0;
  CellStyle(cell.color, attributes, pair);
  cchar_t glyph;
  setcchar(&glyph, text, attributes, pair, nullptr);
  mvadd_wch(row - 1, column - 1, &glyph);
}

// The cursor belongs to the live rows: a view scrolled back hides it.
void ShowCursorWhileLive(const ScreenModel& model) {
  bool live = model.RowsScrolledBack() == 0;
  if (live == terminal.cursorShown) return;
  curs_set(live ? 1 : 0);
  terminal.cursorShown = live;
}

void Render() {
  if (terminal.tooSmall) return;
  ScreenModel& model = *terminal.model;
  for (int row : model.TakeChangedRows()) {
    for (int column = 1; column <= model.ScreenColumns(); ++column)
      DrawCell(column, row, model.Cell(column, row));
  }
  ShowCursorWhileLive(model);
  move(model.CursorScreenRow() - 1, model.CursorScreenColumn() - 1);
  refresh();
}

[[noreturn]] void HangUp() { EndProgram(kHangUpStatus); }

bool FitsTheLayout() { return LINES >= ScreenModel::kMinRows && COLS >= ScreenModel::kMinColumns; }

// Below the layout's size the program goes on unseen, and a one-line note
// stands until the window grows.
void ShowTooSmallNote() {
  std::string note = "QEL Math: the window is " + std::to_string(COLS) + "x" + std::to_string(LINES) +
                     ", smaller than " + std::to_string(ScreenModel::kMinColumns) + "x" +
                     std::to_string(ScreenModel::kMinRows);
  mvaddnstr(0, 0, note.c_str(), COLS);
  refresh();
}

// The model takes the terminal's size and the whole screen is drawn again.
void FollowResize() {
  erase();
  terminal.tooSmall = !FitsTheLayout();
  if (terminal.tooSmall) {
    ShowTooSmallNote();
    return;
  }
  terminal.model->Resize(LINES, COLS);
  clearok(curscr, TRUE);
  Render();
}

// Ctrl+Z: the terminal is given back as it was, the process stops as the
// shell's job control asks, and on resume the whole screen is drawn again,
// at whatever size the window has then.
void Suspend() {
  endwin();
  struct sigaction stop {};
  struct sigaction previous {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previous);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
  FollowResize();
}

// The wheel, where the terminal reports it, scrolls as its own two keys.
void QueueWheel() {
  MEVENT event{};
  if (getmouse(&event) != OK) return;
  if (event.bstate & BUTTON4_PRESSED) {
    terminal.model->PushExtendedKey(kWheelUpKey);
  } else if (event.bstate & BUTTON5_PRESSED) {
    terminal.model->PushExtendedKey(kWheelDownKey);
  }
}

bool InputGone() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) < 0 && errno != EINTR) FatalError("poll the keyboard", errno);
  return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Keys that curses has no code of its own for get codes of ours, far above
// those it gives the extended keys of the terminal's description. Each is
// bound to its sequence in that description and to the sequences terminals
// commonly send for it.
constexpr int kOwnKeyCodes = KEY_MAX + 1000;
struct OwnKey {
  const char* capability;
  std::array<const char*, 3> sequences;
  int scanCode;
};
constexpr OwnKey kOwnKeys[] = {
    {"kLFT5", {"\x1b[1;5D", "\x1bOd", "\x1b[5D"}, kCtrlLeftKey},
    {"kRIT5", {"\x1b[1;5C", "\x1bOc", "\x1b[5C"}, kCtrlRightKey},
    {"PS", {"\x1b[200~"}, kPasteStartKey},
    {"PE", {"\x1b[201~"}, kPasteEndKey},
};

// A string capability of the terminal's description; nullptr without it.
const char* Capability(const char* name) {
  const char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<const char*>(-1) || *value == '\0' ? nullptr : value;
}

void DefineOwnKeys() {
  for (std::size_t k = 0; k < std::size(kOwnKeys); ++k) {
    const int code = kOwnKeyCodes + static_cast<int>(k);
    if (const char* described = Capability(kOwnKeys[k].capability)) define_key(described, code);
    for (const char* sequence : kOwnKeys[k].sequences) {
      if (sequence != nullptr) define_key(sequence, code);
    }
  }
}

// The terminal's paste mode marks pasted text, so that the editor can take a
// paste whole. Descriptions often leave the mode out though the terminal has
// it; a terminal without it ignores the private mode, as the standard asks.
std::string PasteModeSwitch(bool on) {
  const char* described = Capability(on ? "BE" : "BD");
  return described != nullptr ? described : on ? "\x1b[?2004h" : "\x1b[?2004l";
}

int ScanCodeOf(wint_t key) {
  const int own = static_cast<int>(key) - kOwnKeyCodes;
  if (own >= 0 && own < static_cast<int>(std::size(kOwnKeys))) return kOwnKeys[own].scanCode;
  switch (key) {
    case KEY_HOME:
    case KEY_A1: return kHomeKey;
    case KEY_UP: return kUpKey;
    case KEY_PPAGE:
    case KEY_A3: return kPageUpKey;
    case KEY_LEFT: return kLeftKey;
    case KEY_RIGHT: return kRightKey;
    case KEY_END:
    case KEY_C1: return kEndKey;
    case KEY_DOWN: return kDownKey;
    case KEY_NPAGE:
    case KEY_C3: return kPageDownKey;
    case KEY_IC: return kInsertKey;
    case KEY_DC: return kDeleteKey;
    case KEY_F(11): return kF11Key;
    case KEY_F(12): return kF12Key;
    default: break;
  }
  if (key >= KEY_F(1) && key <= KEY_F(10)) return static_cast<int>(key - KEY_F(1)) + kF1Key;
  return -1;
}

void QueueKey(int kind, wint_t key);

// A terminal sends Alt and a letter as Esc and the letter: an Esc that a
// letter follows at once is Alt with that letter. Esc alone clears the line.
void QueueEscape() {
  ScreenModel& model = *terminal.model;
  const int delay = wgetdelay(stdscr);
  wtimeout(stdscr, kEscapeDelayMs);
  wint_t next = 0;
  int kind = wget_wch(stdscr, &next);
  wtimeout(stdscr, delay);
  if (kind == OK && next < 128 && std::isalpha(static_cast<int>(next))) {
    // Alt with another letter means nothing here.
    int letter = std::tolower(static_cast<int>(next));
    if (letter == 'b') model.PushExtendedKey(kAltBKey);
    if (letter == 'f') model.PushExtendedKey(kAltFKey);
    return;
  }
  model.PushKey(kEsc);
  if (kind != ERR) QueueKey(kind, next);
}

// Puts one curses key into the model the way the PC keyboard reported it.
void QueueKey(int kind, wint_t key) {
  ScreenModel& model = *terminal.model;
  if (kind == KEY_CODE_YES) {
    if (key == KEY_BACKSPACE) {
      model.PushKey(kBackspace);
    } else if (key == KEY_ENTER) {
      model.PushKey(kEnter);
    } else if (key == KEY_RESIZE) {
      FollowResize();
    } else if (key == KEY_MOUSE) {
      QueueWheel();
    } else if (int scanCode = ScanCodeOf(key); scanCode >= 0) {
      model.PushExtendedKey(scanCode);
    }
    return;
  }
  if (key == kCtrlZ) {
    Suspend();
  } else if (key == kEsc) {
    QueueEscape();
  } else if (key == kDel) {
    model.PushKey(kBackspace);
  } else if (key == '\n') {
    model.PushKey(kEnter);
  } else if (int c = UnicodeToCp437(static_cast<char32_t>(key)); c > 0) {
    model.PushKey(c);
  } else if (c < 0) {
    model.PushKey(kUnicodeKeyBase + static_cast<int>(key));
  }
}

// The model's key source: shows the screen, then waits until a key arrives.
void WaitForKeys(ScreenModel& model) {
  Render();
  while (!model.HasQueuedKeys()) {
    wint_t key = 0;
    int kind = wget_wch(stdscr, &key);
    if (hungUp || (kind == ERR && InputGone())) HangUp();
    if (kind != ERR) QueueKey(kind, key);
  }
  terminal.lastLook = std::chrono::steady_clock::now();
}

// The model's key poll: takes the keys that have arrived, without waiting.
// Scripts and long evaluations poll all the time; looking twenty times a
// second is enough to show their output and to stop them at a Ctrl+C.
void TakeArrivedKeys(ScreenModel&) {
  if (hungUp) HangUp();
  auto now = std::chrono::steady_clock::now();
  if (now - terminal.lastLook < std::chrono::milliseconds(kPollIntervalMs)) return;
  terminal.lastLook = now;
  Render();
  wtimeout(stdscr, 0);
  wint_t key = 0;
  for (int kind; (kind = wget_wch(stdscr, &key)) != ERR;) QueueKey(kind, key);
  wtimeout(stdscr, kKeyWaitMs);
}

// Sleeps in short slices with a look at the keyboard after each, so that a
// Ctrl+C stops even a pause of half a minute at once.
void SleepShowingTheScreen(int milliseconds) {
  Render();
  ScreenModel& model = *terminal.model;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (Clock::time_point now = Clock::now(); now < end && !model.Interrupted(); now = Clock::now()) {
    std::this_thread::sleep_for(
        std::min<Clock::duration>(end - now, std::chrono::milliseconds(kSleepSliceMs)));
    model.KeyPressed();
  }
}

// What the program's screen showed last, for the normal screen.
std::string ScreenCopy() {
  ScreenModel& model = *terminal.model;
  int lastRow = model.ScreenRows();
  while (lastRow > 0 && model.RowText(lastRow).empty()) --lastRow;
  std::string screen;
  for (int row = 1; row <= lastRow; ++row) {
    int shown = -1;
    int length = static_cast<int>(model.RowText(row).size());
    for (int column = 1; column <= length; ++column) {
      const ScreenCell& cell = model.Cell(column, row);
      if (terminal.colors && cell.color != shown) {
        shown = cell.color;
        int base = kAnsiColor[shown % 8];
        screen += "\x1b[0;" + std::to_string(shown >= 8 ? 90 + base : 30 + base) + "m";
      }
      screen += Cp437ToUtf8(std::string(1, static_cast<char>(cell.character >= 32 ? cell.character : ' ')));
    }
    screen += terminal.colors ? "\x1b[0m\n" : "\n";
  }
  return screen;
}

// Written at once, as the screen's updates are: through stdio, a terminal's
// standard output would take one write per line.
void WriteToTerminal(const std::string& bytes) {
  std::fflush(stdout);
  for (std::size_t written = 0; written < bytes.size();) {
    ssize_t count = ::write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // the terminal is gone; there is nobody to tell
    written += static_cast<std::size_t>(count);
  }
}

void RestoreTerminal() {
  if (!hungUp) Render();
  endwin();
  // The normal screen keeps what the program's screen showed last.
  if (!hungUp) WriteToTerminal(PasteModeSwitch(false) + (terminal.alternateScreen ? ScreenCopy() : ""));
  delscreen(terminal.screen);
  terminal = Terminal{};
}

// Terminals disagree on Home and End whatever TERM says: tmux and the VT220
// family send ESC [1~ and ESC [4~, rxvt ESC [7~ and ESC [8~, xterm outside
// keypad mode ESC [H and ESC [F. Unknown, each would arrive as Esc and text.
void DefineHomeAndEnd() {
  for (const char* home : {"\x1b[1~", "\x1b[7~", "\x1b[H", "\x1bOH"}) define_key(home, KEY_HOME);
  for (const char* end : {"\x1b[4~", "\x1b[8~", "\x1b[F", "\x1bOF"}) define_key(end, KEY_END);
}

bool UsesAlternateScreen() { return Capability("smcup") != nullptr; }

// The full screen needs a terminal that can place the cursor.
bool CanAddressTheCursor() { return Capability("cup") != nullptr; }

}  // namespace

std::unique_ptr<ScreenModel> StartTerminal(std::string& whyNot) {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    whyNot = "TERM is not set";
    return nullptr;
  }
  // The type is looked up alone first: a failed newterm keeps memory that
  // nothing frees.
  int lookUpError = 0;
  if (setupterm(type, STDOUT_FILENO, &lookUpError) != OK) {
    whyNot = std::string("the terminal type '") + type + "' is unknown";
    return nullptr;
  }
  bool addressable = CanAddressTheCursor();
  del_curterm(cur_term);
  if (!addressable) {
    whyNot = std::string("the terminal type '") + type + "' cannot place the cursor";
    return nullptr;
  }
  UseUtf8Characters();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    whyNot = std::string("the terminal type '") + type + "' is unknown";
    return nullptr;
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  DefineHomeAndEnd();
  DefineOwnKeys();
  set_escdelay(kEscapeDelayMs);
  wtimeout(stdscr, kKeyWaitMs);
  InitColors();
  // Until its first return from endwin, curses takes itself for a low-level
  // program and flushes its output at every cursor move: a write call per
  // move. Suspended and resumed at once, it sends each update in one write.
  endwin();
  refresh();
  WriteToTerminal(PasteModeSwitch(true));
  // Only the wheel is asked for; a click would be of no use. Without a delay
  // to tell clicks apart, each step of the wheel comes at once. Asked for
  // after the suspension, the switch costs one write at start and one at
  // the end.
  mousemask(BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
  mouseinterval(0);

  // A window below the layout's size gets the layout's, unseen until it grows.
  auto model = std::make_unique<ScreenModel>(std::max(LINES, ScreenModel::kMinRows),
                                             std::max(COLS, ScreenModel::kMinColumns));
  terminal.model = model.get();
  terminal.screen = screen;
  terminal.alternateScreen = UsesAlternateScreen();
  model->SetKeySource(WaitForKeys);
  model->SetKeyPoll(TakeArrivedKeys);
  model->SetPauseHandler(SleepShowingTheScreen);
  InstallHangUpHandler();
  SetEndHook(RestoreTerminal);
  terminal.tooSmall = !FitsTheLayout();
  if (terminal.tooSmall) ShowTooSmallNote();
  return model;
}
