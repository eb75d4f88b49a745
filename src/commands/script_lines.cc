#include "commands/script_lines.h"

#include <algorithm>

#include "platform/codepage.h"
#include "text/input_line.h"
#include "text/text_helpers.h"

namespace {

// A comment is never run, so whatever it holds needs no check. A first
// line "#!" names the program that runs the script as an executable file.
bool IsComment(const std::string& raw, bool firstLine) {
  if (firstLine && raw.starts_with("#!")) return true;
  std::size_t first = raw.find_first_not_of(" \t");
  return first != std::string::npos && raw[first] == '\'';
}

// The label of a line, read as a jump names it: converted, but neither
// checked nor trimmed; every space goes and letters are upper-cased. Every
// target begins with ':', so only a line that does defines one.
std::string LabelOf(const std::string& raw) {
  const std::string converted = IsAscii(raw) ? raw : Utf8ToCp437(raw);
  std::size_t first = converted.find_first_not_of(' ');
  if (first == std::string::npos || converted[first] != ':') return "";
  std::string label;
  for (char c : converted) {
    if (c != ' ') label += UpperCaseLetter(c);
  }
  return label;
}

// Everything about the line that does not change from one run of it to the
// next.
void TakeApart(const TextReader& reader, const std::string& raw, bool firstLine, ScriptLine& line) {
  line.number = reader.LineNumber();
  line.label = LabelOf(raw);
  line.kind = ScriptLine::Kind::kSkip;
  line.upper.clear();
  if (IsComment(raw, firstLine)) return;
  std::string error;
  if (!CheckLineLength(reader.LineBytes(), TextReader::kMaxLineBytes, "bytes", error) ||
      !TakeInputLine(raw, InputCharacters::kScript, line.text, error)) {
    line.kind = ScriptLine::Kind::kRefused;
    line.text = std::move(error);
    return;
  }
  StripSpaces(line.text, 6);
  if (line.text.empty() || line.text[0] == '\'' || line.text[0] == ':') return;
  // Both markers end in "$".
  if (line.text.find('$') != std::string::npos) {
    line.kind = ScriptLine::Kind::kMarked;
    return;
  }
  TakeApartStatement(line);
}

}  // namespace

void TakeApartStatement(ScriptLine& line) {
  using Kind = ScriptLine::Kind;
  line.upper = UpperCaseText(line.text);
  const std::string& upper = line.upper;
  if (upper.starts_with("PRINT ")) {
    line.kind = Kind::kPrint;
  } else if (upper.starts_with("ECHO ")) {
    line.kind = Kind::kEcho;
  } else if (upper == "END") {
    line.kind = Kind::kEnd;
  } else if (upper.starts_with("IF ")) {
    line.kind = ParseConditionalJump(upper, line.jump) ? Kind::kJump : Kind::kNoJump;
  } else if (upper.starts_with("GOTO ")) {
    line.kind = Kind::kJump;
    line.jump.comparison = 0;
    line.jump.target = JumpTarget(std::string_view(upper).substr(5));
  } else {
    // The argument of SET as the dispatcher finds it, after the spaces.
    const std::size_t start = upper.starts_with("SET ") ? upper.find_first_not_of(' ', 4) : std::string::npos;
    const bool assignment = start != std::string::npos && ParseSetAssignment(upper.substr(start), line.set);
    line.kind = assignment ? Kind::kAssignment : Kind::kCommand;
  }
}

bool ParseConditionalJump(const std::string& upper, ScriptJump& jump) {
  std::size_t comparison = upper.find('=');
  if (comparison == std::string::npos) comparison = upper.find('>');
  if (comparison == std::string::npos) comparison = upper.find('<');
  std::size_t go = upper.find("GOTO");
  if (comparison == std::string::npos || go == std::string::npos) return false;
  jump.comparison = upper[comparison];
  jump.left = upper.substr(3, comparison > 3 ? comparison - 3 : 0);
  jump.right = go > comparison ? upper.substr(comparison + 1, go - comparison - 1) : "";
  StripSpaces(jump.left, 1);
  StripSpaces(jump.right, 1);
  jump.target = JumpTarget(std::string_view(upper).substr(go + 4));
  return true;
}

std::string JumpTarget(std::string_view labelText) {
  std::string target(1, ':');
  target += labelText;
  StripSpaces(target, 1);
  return target;
}

const ScriptLine* ScriptLines::Next() {
  if (next_ < known_.size() && knownGeneration_ == reader_.BufferGeneration()) {
    KnownLine& known = known_[next_];
    if (known.start == position_) {
      ++next_;
      position_ = known.end;
      linesBefore_ = known.line.number;
      return &known.line;
    }
  }
  return ReadFromFile();
}

// Reads the line at `position_`; it is kept when it came wholly from the
// buffer, after the known lines when it follows the last of them, or else as
// the first of new ones.
const ScriptLine* ScriptLines::ReadFromFile() {
  if (reader_.Offset() != position_) reader_.SeekTo(position_, linesBefore_);
  const std::size_t start = position_;
  const unsigned generation = reader_.BufferGeneration();
  if (!reader_.ReadRawLine(raw_)) return nullptr;
  position_ = reader_.Offset();
  linesBefore_ = reader_.LineNumber();
  ScriptLine* line = &unknown_;
  if (reader_.BufferGeneration() == generation) {
    if (knownGeneration_ != generation || known_.empty() || known_.back().end != start) {
      known_.clear();
      knownGeneration_ = generation;
      ++knownRun_;
    }
    line = &known_.emplace_back(KnownLine{start, position_, {}}).line;
    next_ = known_.size();
  }
  TakeApart(reader_, raw_, start == 0, *line);
  if (start >= furthest_) {
    furthest_ = position_;
    furthestLines_ = linesBefore_;
    if (!line->label.empty()) labels_.emplace(line->label, LabelPlace{position_, linesBefore_});
  }
  return line;
}

bool ScriptLines::JumpTo(const std::string& target) {
  const auto found = labels_.find(target);
  if (found == labels_.end()) return ReadOnTo(target);
  LabelPlace& place = found->second;
  position_ = place.offset;
  linesBefore_ = place.lines;
  // The known lines follow one another, so they are in order; the one at
  // the label is searched for once in each run.
  if (place.run != knownRun_) {
    place.run = knownRun_;
    place.known = static_cast<std::size_t>(
        std::lower_bound(known_.begin(), known_.end(), position_,
                         [](const KnownLine& line, std::size_t offset) { return line.start < offset; }) -
        known_.begin());
  }
  next_ = place.known;
  return true;
}

bool ScriptLines::ReadOnTo(std::string target) {
  position_ = furthest_;
  linesBefore_ = furthestLines_;
  while (const ScriptLine* line = Next()) {
    if (line->label == target) return true;
  }
  return false;
}
