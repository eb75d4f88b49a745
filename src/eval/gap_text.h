#pragma once
// A long text that steps edit one place at a time. The text before the place
// of the edit is a string that the edit changes at its end, the text after it
// is kept apart, so that an edit moves no more than what it changes, and
// going on to another place moves what lies between.

#include <algorithm>
#include <cstddef>
#include <string>

#include "text/text_helpers.h"

// Where an edit changed a text: the text before `from` stands as it was, and
// the old text from `oldEnd` on is the new text from `newEnd` on.
struct TextChange {
  std::size_t from;
  std::size_t oldEnd;
  std::size_t newEnd;
  // Where a place from `oldEnd` on stands after the change.
  std::size_t Shifted(std::size_t place) const { return place - oldEnd + newEnd; }
};

class GapText {
 public:
  GapText() = default;
  explicit GapText(std::string text) : before_(std::move(text)) {}

  std::size_t Size() const { return before_.size() + after_.size() - afterStart_; }
  char At(std::size_t place) const {
    return place < before_.size() ? before_[place] : after_[afterStart_ + place - before_.size()];
  }
  // A text this short is kept whole before its gap: moving its characters
  // about would cost more than moving those after an edit.
  static constexpr std::size_t kKeptWhole = 64;
  bool KeptWhole() const { return Size() <= kKeptWhole; }
  // The text from its start up to `end` or, when it is kept whole, further,
  // to be edited before `end`; the rest of the text stays after whatever the
  // edit leaves.
  std::string& Before(std::size_t end) {
    const bool nothingAfter = afterStart_ == after_.size();
    if (nothingAfter && (end == before_.size() || KeptWhole())) return before_;
    return MoveGap(KeptWhole() ? Size() : end);
  }
  // The first place from `from` on whose character `stop` says true of, the
  // characters given to it in turn; Size() when there is none.
  template <typename Stop>
  std::size_t FindFrom(std::size_t from, Stop stop) const {
    for (std::size_t place = from; place < before_.size(); ++place) {
      if (stop(before_[place])) return place;
    }
    const std::size_t first = std::max(from, before_.size());
    for (std::size_t i = afterStart_ + first - before_.size(); i < after_.size(); ++i) {
      if (stop(after_[i])) return before_.size() + i - afterStart_;
    }
    return Size();
  }
  // The first or the last place from `from` up to `to` (not included) that
  // holds a character of `set`; npos when none does.
  std::size_t FindFirst(const CharSet& set, std::size_t from, std::size_t to) const;
  std::size_t FindLast(const CharSet& set, std::size_t from, std::size_t to) const;
  // The whole text, gathered before the gap.
  const std::string& Whole() { return Before(Size()); }
  // The same, which this then no longer holds.
  std::string Take();

 private:
  std::string& MoveGap(std::size_t end);

  std::string before_;
  // The text after the gap is `after_` from `afterStart_` on; the room before
  // it takes the characters that the gap passes on its way back.
  std::string after_;
  std::size_t afterStart_ = 0;
};

// The first place of a character of `set` after `change`, when it was `was`
// (npos: none) and `inChange` is the first in the changed part
// [change.from, change.newEnd). Before `from` nothing changed, and after the
// changed part only the places moved: so the first place stays where it was,
// or is the first in the changed part, or moved with the text after it; the
// text is searched on only when the place went with the change.
inline std::size_t FirstAfterChange(std::size_t was, std::size_t inChange, const GapText& text,
                                    const TextChange& change, const CharSet& set) {
  if (was != std::string::npos && was < change.from) return was;
  if (inChange != std::string::npos) return inChange;
  if (was == std::string::npos) return was;
  if (was >= change.oldEnd) return change.Shifted(was);
  return text.FindFirst(set, change.newEnd, text.Size());
}

// The same for the last place, with `inChange` the last in the changed part.
inline std::size_t LastAfterChange(std::size_t was, std::size_t inChange, const GapText& text,
                                   const TextChange& change, const CharSet& set) {
  if (was != std::string::npos && was >= change.oldEnd) return change.Shifted(was);
  if (inChange != std::string::npos) return inChange;
  if (was == std::string::npos || was < change.from) return was;
  return text.FindLast(set, 0, change.from);
}
