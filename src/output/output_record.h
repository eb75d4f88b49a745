#pragma once
// What one evaluation, or one note, leaves in the output file: its entries
// in order. An evaluation's entries are gathered while it runs and written
// as one record when it ends, so that another program writing the same file
// never comes between them.

#include <cstdint>
#include <string>
#include <vector>

struct RecordEntry {
  enum class Kind : std::uint8_t {
    kFormula,  // the expression as given, a step or the result
    kError,    // the message of a failed evaluation
    kNote,     // a text of the user's (WRITE "text")
  };
  Kind kind = Kind::kFormula;
  std::string text;
  // A formula that is assigned to a variable (the expression of SET) reads
  // "NAME = text".
  std::string assignedName;
  // What a step worked out and why, while EXPLAIN is on; empty otherwise.
  std::string note;
};

// In text that is read as plain lines (piped output, the text file), a
// step's note follows the step on its line after this mark.
inline constexpr char kPlainNoteMark[] = "  <- ";

using OutputRecord = std::vector<RecordEntry>;
