#include "commands/script_lines.h"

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

// True when `line` upper-cased and with every space removed is `target`;
// compared as it stands, without making that copy.
bool IsTargetLine(const std::string& line, const std::string& target) {
  std::size_t matched = 0;
  for (char c : line) {
    if (c == ' ') continue;
    if (matched == target.size() || UpperCaseLetter(c) != target[matched]) return false;
    ++matched;
  }
  return matched == target.size();
}

// The line as a label search reads it: converted, but neither checked nor
// trimmed. Every target begins with ':', so only such a line is kept.
void KeepLabelLine(const std::string& raw, std::string& labelLine) {
  labelLine.clear();
  std::string converted = IsAscii(raw) ? raw : Utf8ToCp437(raw);
  std::size_t first = converted.find_first_not_of(' ');
  if (first != std::string::npos && converted[first] == ':') labelLine = std::move(converted);
}

// Everything about the line that does not change from one run of it to the
// next.
void TakeApart(const TextReader& reader, const std::string& raw, bool firstLine, ScriptLine& line) {
  line.number = reader.LineNumber();
  KeepLabelLine(raw, line.labelLine);
  line.kind = ScriptLine::Kind::kSkip;
  line.hasMarkers = line.isJump = line.jumps = line.isSet = false;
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
  line.kind = ScriptLine::Kind::kRun;
  // Both markers end in "$".
  line.hasMarkers = line.text.find('$') != std::string::npos;
  if (line.hasMarkers) return;
  line.upper = UpperCaseText(line.text);
  if (line.upper.starts_with("IF ")) {
    line.isJump = true;
    line.jumps = ParseConditionalJump(line.upper, line.jump);
  } else if (line.upper.starts_with("GOTO ")) {
    line.isJump = line.jumps = true;
    line.jump.comparison = 0;
    line.jump.target = JumpTarget(std::string_view(line.upper).substr(5));
  } else if (line.upper.starts_with("SET ")) {
    // The argument as the dispatcher finds it, after the spaces.
    std::size_t start = line.upper.find_first_not_of(' ', 4);
    line.isSet = start != std::string::npos && ParseSetAssignment(line.upper.substr(start), line.set);
  }
}

}  // namespace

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
  if (Known() && next_ < known_.size()) return &known_[next_++];
  return ReadFromFile();
}

// Reads the next line from the file; it is learnt when it is the next one
// after the known lines, or the first of the file, and the buffer it came
// from still holds.
const ScriptLine* ScriptLines::ReadFromFile() {
  std::size_t place = reader_.HeldPlace();
  unsigned generation = reader_.BufferGeneration();
  if (!reader_.ReadRawLine(raw_)) return nullptr;
  bool held = place != TextReader::kNotHeld && reader_.BufferGeneration() == generation;
  if (held && place == 0) {
    known_.clear();
    labels_.clear();
    knownValid_ = true;
    generation_ = generation;
  } else if (!held || !Known() || place != frontier_) {
    knownValid_ = false;
    TakeApart(reader_, raw_, place == 0, unknown_);
    return &unknown_;
  }
  frontier_ = reader_.HeldPlace();
  TakeApart(reader_, raw_, place == 0, known_.emplace_back());
  next_ = known_.size();
  return &known_.back();
}

bool ScriptLines::JumpTo(const std::string& target) {
  if (Known()) {
    for (const auto& [label, after] : labels_) {
      if (label == target) {
        next_ = after;
        return true;
      }
    }
  }
  return SearchLabel(target);
}

bool ScriptLines::SearchLabel(std::string target) {
  if (Known()) {
    // The known lines first, then on in the file from where its reading
    // stopped: the same lines as a search from the first byte.
    next_ = 0;
  } else {
    reader_.Rewind();
  }
  while (const ScriptLine* line = Next()) {
    if (!line->labelLine.empty() && IsTargetLine(line->labelLine, target)) {
      if (Known()) labels_.emplace_back(std::move(target), next_);
      return true;
    }
  }
  return false;
}
