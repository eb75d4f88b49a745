#pragma once
// The lines of a running script, as its statements see them. Every label read
// is remembered with the place of the line after it, in a file of any size: a
// jump to it goes straight there, and a jump to a label not read yet reads on
// from the furthest line read, since every line before it has been read. The
// lines of the reader's buffer are taken apart once, for as long as the
// buffer holds them: a loop's turns find them trimmed and classified.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "commands/set_command.h"
#include "platform/files.h"

// An IF or GOTO line taken apart. A GOTO has no comparison and always jumps.
struct ScriptJump {
  char comparison = 0;  // '=', '>' or '<'
  std::string left;     // the sides, without spaces
  std::string right;
  std::string target;  // ':' and the label, upper case and without spaces
};

struct ScriptLine {
  enum class Kind : std::uint8_t {
    kSkip,     // a comment, a label or an empty line
    kRefused,  // a line that cannot be taken: `text` is the reason
    kMarked,   // holds INPUT$ or KEY$, so it is made anew at every run
    kPrint,    // PRINT and ECHO: `text` after the word
    kEcho,
    kEnd,
    kJump,        // an IF or a GOTO: `jump`
    kNoJump,      // an IF without a comparison or without GOTO
    kAssignment,  // a SET of one variable: `set`
    kCommand,     // any other line, for the runner: a command, or else an expression
  };
  Kind kind = Kind::kSkip;
  std::size_t number = 0;  // in the file, from 1
  // The trimmed line, or the reason it cannot be taken (kRefused).
  std::string text;
  std::string upper;  // the upper-case form of `text`, but for kMarked
  ScriptJump jump;
  SetAssignment set;
  // The label the line defines as a jump names it (':' and the name, upper
  // case and without spaces), or empty.
  std::string label;

  // A line that is neither skipped nor refused.
  bool Runs() const { return kind != Kind::kSkip && kind != Kind::kRefused; }
};

// Takes apart a line of statements without input markers, given as `text`:
// its kind, its upper-case form and its parts.
void TakeApartStatement(ScriptLine& line);

// Takes an IF line apart (upper case); false when it can never jump.
bool ParseConditionalJump(const std::string& upper, ScriptJump& jump);
// The target of a jump to the label written as `labelText`.
std::string JumpTarget(std::string_view labelText);

class ScriptLines {
 public:
  explicit ScriptLines(TextReader& reader) : reader_(reader) {}

  // The next line, or nullptr at the end of the file. The line stays valid
  // until the next call.
  const ScriptLine* Next();
  // Goes on after the first line that is the label `target`; false, at the
  // end of the file, when no line is.
  bool JumpTo(const std::string& target);

 private:
  // A line taken apart, with where it starts and where the next one starts.
  struct KnownLine {
    std::size_t start;
    std::size_t end;
    ScriptLine line;
  };
  // Where a label's next line starts, and which known line it is while the
  // known lines stay those of run `run`.
  struct LabelPlace {
    std::size_t offset;
    std::size_t lines;  // the lines before it: the label's own is the last
    unsigned run = 0;
    std::size_t known = 0;
  };
  const ScriptLine* ReadFromFile();
  // JumpTo for a label not read yet. The target is a copy: the search reads
  // over the line that asked for it.
  bool ReadOnTo(std::string target);

  TextReader& reader_;
  // Where the next line starts, and the number of the lines before it.
  std::size_t position_ = 0;
  std::size_t linesBefore_ = 0;
  // Every line before this place has been read, and its label remembered.
  std::size_t furthest_ = 0;
  std::size_t furthestLines_ = 0;
  // Each label read, and the place of the line after its first line.
  std::unordered_map<std::string, LabelPlace> labels_;
  // Lines that follow one another in the buffer of `knownGeneration_`; a
  // deque, so that a line handed out stays where it is as more are learnt.
  // Each new set of them is a new run.
  std::deque<KnownLine> known_;
  unsigned knownGeneration_ = 0;
  unsigned knownRun_ = 1;
  std::size_t next_ = 0;  // the known line to look at first
  std::string raw_;
  ScriptLine unknown_;  // a line read while none can be kept
};
