#include "commands/help.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "commands/command_table.h"
#include "platform/console.h"
#include "text/characters.h"
#include "vars/settings.h"

namespace {

constexpr std::array<std::string_view, 31> kFunctionLines = {
    "ABS(x)                    - Returns the absolute value of the argument.",
    "ACOS(x)                   - Returns the arc-cosine of the argument.",
    "ACOT(x)                   - Returns the arc-cotangent of the argument.",
    "ACSC(x)                   - Returns the arc-cosecant of the argument.",
    "ASEC(x)                   - Returns the arc-secant of the argument.",
    "ASIN(x)                   - Returns the arc-sine of the argument.",
    "ATAN(x)                   - Returns the arc-tangent of the argument.",
    "COMBR(n,k)                - Calculates combinations with ripetition.",
    "COMB(n,k)                 - Calculates simple combinations.",
    "COS(x)                    - Returns the cosine of the argument.",
    "COT(x)                    - Returns the cotangent of the argument.",
    "CSC(x)                    - Returns the cosecant of the argument.",
    "DEG(x)                    - Converts radians to degrees.",
    "EXP(x)                    - Returns the exponential of the argument.",
    "DERIV(\"function\",x[,n])   - Calculates the derivate of a function in x.",
    "DISPR(n,k)                - Calculates dispositions with ripetition.",
    "DISP(n,k)                 - Calculates simple dispositions.",
    "INT(\"function\",xi,xs[,n]) - Calculates the definite integral of a function.",
    "LN(x)                     - Returns the natural logarithm of the argument.",
    "LOG(x)                    - Returns the natural decimal of the argument.",
    "MEAN(x1,x2, ... xn)       - Returns the arithmetic mean of the arguments.",
    "PERM(j1,j2, ... jn)       - Calculates permutations.",
    "RAD(x)                    - Converts degrees to radians.",
    "RND(x)                    - Returns a random integer within the range [ 0, X [.",
    "ROUND(x)                  - Rounds the argument to an integer value.",
    "SEC(x)                    - Returns the secant of the argument.",
    "SIN(x)                    - Returns the sine of the argument.",
    "SQRT(x)                   - Returns the square root of the argument.",
    "TAN(x)                    - Returns the tangent of the argument.",
    "TRUNC(x)                  - Returns the integer part of the argument.",
    "VAL(\"function\",x)         - Calculates the value of a function in x.",
};

// With its header and the empty line after it, the list leaves the three
// rows of the prompt's line free in the window of a 24-row screen.
constexpr std::array<std::string_view, 14> kKeyLines = {
    "Left, Right, Home, End        - Move the cursor.",
    "Ctrl+A, Ctrl+E                - Move to the start / end of the line.",
    "Alt+B, Alt+F, Ctrl+Left/Right - Move one word back / forward.",
    "Backspace, Del, Ctrl+D        - Delete before / under the cursor.",
    "Ctrl+K, Ctrl+U, Ctrl+W        - Cut to the end / the start / the word before.",
    "Ctrl+Y                        - Put back the last cut.",
    "Tab                           - Complete a name; twice: show the choices.",
    "Up, Down, Ctrl+R              - Recall / search the lines entered before.",
    "Esc                           - Clear the line.",
    "Ctrl+L                        - Clear the screen, keep the line.",
    "Page Up, Page Down, the wheel - Scroll through the rows that went by.",
    "Ctrl+C                        - Stop the work; at the prompt, exit.",
    "Ctrl+D                        - Exit on an empty line.",
    "Ctrl+Z                        - Suspend the program.",
};

// A page for the first day, with the same room as the key list. ° is
// typed as the keyboard gives it: the editor takes the character itself,
// typed or pasted; RAD needs none.
constexpr std::array<std::string_view, 13> kFirstStepLines = {
    "2(3+4)                        - Type an expression and Enter: every step shows.",
    "ANS*2                         - ANS holds the last result.",
    "SET A=5                       - Set a variable (A=5 alone sets nothing).",
    "SQRT(16), MEAN(1,2,3)         - A function takes its arguments in parentheses.",
    "SIN(30" DEGREE_SIGN_TEXT "), SIN(RAD(30))        - Degrees; without " DEGREE_SIGN_TEXT
    " SIN takes radians.",
    DEGREE_SIGN_TEXT "                             - Its key, Compose o o, or a paste; not \xA7.",
    "2^3, 1.5*10^3                 - Powers with ^, decimals with a point.",
    "DEC 2                         - Show results with 2 decimals.",
    "FILE results.txt              - Name the output file (OUTPUT.TXT at start).",
    "WRITE ON, WRITE 2+3           - Append all that follows / one evaluation to it.",
    "HELP, HELP FUNCTIONS          - List the commands, the functions.",
    "Esc, Up                       - Clear the line; recall the line before.",
    "QUIT                          - Exit the program.",
};

// The function list does not fit in the window of the layout's 20 rows: it
// stops after this line, or earlier in a lower window, so that the header,
// the lines and the pause line fill the window.
constexpr std::size_t kLinesBeforePause = 18;

void PrintHeader(Console& console, const std::string& header) {
  console.SetTextColor(ColorOf(kMessageColor));
  console.WriteLine(header);
}

void PrintLines(Console& console, std::span<const std::string_view> lines) {
  console.SetTextColor(ColorOf(kTextColor));
  for (std::string_view line : lines) console.WriteLine(std::string(line));
}

// Waits for a key and gives the prompt's row back to the list. False when
// the key was a Ctrl+C, which stops the list.
bool PauseList(Console& console) {
  console.SetTextColor(ColorOf(kMessageColor));
  int row = console.WhereY();
  console.Write("- Press a key to continue -");
  // An extended key is a 0 and its scan code: both are read, or the scan
  // code would reach the next input.
  if (console.ReadKey() == 0) console.ReadKey();
  console.DeleteLine();
  console.GotoXY(1, row);
  std::string interrupted;
  return !CheckForInterrupt(interrupted);
}

void ShowCommandList(Console& console) {
  PrintHeader(console, "List of the commands: ");
  console.SetTextColor(ColorOf(kTextColor));
  for (const CommandEntry& command : Commands()) {
    console.WriteLine(std::string(command.help));
    if (!command.secondHelp.empty()) console.WriteLine(std::string(command.secondHelp));
  }
  console.WriteLine();
}

void ShowFunctionList(Console& console) {
  std::span<const std::string_view> lines = kFunctionLines;
  std::size_t before =
      std::min(kLinesBeforePause, static_cast<std::size_t>(std::max(console.WindowRows() - 2, 1)));
  PrintHeader(console, "List of all the supported functions: ");
  PrintLines(console, lines.first(before));
  // A pipe has no window to fill and nobody to press a key.
  if (console.IsInteractive() && !PauseList(console)) return;
  PrintLines(console, lines.subspan(before));
  console.WriteLine();
}

void ShowKeyList(Console& console) {
  PrintHeader(console, "List of the editing keys: ");
  PrintLines(console, kKeyLines);
  console.WriteLine();
}

void ShowFirstSteps(Console& console) {
  PrintHeader(console, "First steps: ");
  PrintLines(console, kFirstStepLines);
  console.WriteLine();
}

}  // namespace

void ShowHelp(const std::string& argument) {
  Console& console = TheConsole();
  if (argument == "FUNCTIONS") {
    ShowFunctionList(console);
  } else if (argument == "KEYS") {
    ShowKeyList(console);
  } else if (argument == "FIRST") {
    ShowFirstSteps(console);
  } else {
    ShowCommandList(console);
  }
}
