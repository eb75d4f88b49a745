#pragma once
// The lines of a running script, as its statements see them. A line is read
// from the file and taken apart once for as long as the reader's buffer holds
// the file from its first byte: a loop's turns and its jumps then find the
// same lines, already trimmed and classified, where the file holds them, and
// a jump goes straight to a label found before. A larger file is read again
// from its start at every jump.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  enum class Kind { kSkip, kRefused, kRun };
  Kind kind = Kind::kSkip;
  std::size_t number = 0;  // in the file, from 1
  // The trimmed line (kRun), or the reason it could not be taken (kRefused).
  std::string text;
  // Its upper-case form; a line with an input marker changes at every run,
  // so for it this is empty and worked out after the markers are replaced.
  bool hasMarkers = false;
  std::string upper;
  // An IF or GOTO line without markers: the jump, and whether there is one
  // (an IF line without a comparison or without GOTO never jumps).
  bool isJump = false;
  bool jumps = false;
  ScriptJump jump;
  // A SET line without markers that assigns one variable: the assignment.
  bool isSet = false;
  SetAssignment set;
  // The line as a label search reads it, kept only when it can be a label.
  std::string labelLine;
};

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
  // Goes on after the first line that is the label `target`, searched from
  // the first line; false, at the end of the file, when no line is.
  bool JumpTo(const std::string& target);

 private:
  bool Known() const { return knownValid_ && generation_ == reader_.BufferGeneration(); }
  const ScriptLine* ReadFromFile();
  // JumpTo for a label not found before. The target is a copy: the search
  // reads over the line that asked for it.
  bool SearchLabel(std::string target);

  TextReader& reader_;
  // The lines from the first on, while the buffer they were read from holds;
  // a deque, so that a line handed out stays where it is as more are learnt.
  std::deque<ScriptLine> known_;
  bool knownValid_ = false;
  unsigned generation_ = 0;
  // The held place after the last known line, and the known line to hand
  // out next.
  std::size_t frontier_ = 0;
  std::size_t next_ = 0;
  // Each label found: its target and the index of the line after it.
  std::vector<std::pair<std::string, std::size_t>> labels_;
  std::string raw_;
  ScriptLine unknown_;  // a line read while none can be kept
};
