#pragma once
// A long text that steps edit one place at a time. The text before the place
// of the edit is a string that the edit changes at its end, the text after it
// is kept apart, so that an edit moves no more than what it changes, and
// going on to another place moves what lies between.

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
  explicit GapText(std::string text) : before_(std::move(text)) {}

  std::size_t Size() const { return before_.size() + afterReversed_.size(); }
  char At(std::size_t place) const {
    return place < before_.size() ? before_[place] : afterReversed_[Size() - 1 - place];
  }
  // The text before `end`, to be edited at its end; the rest of the text
  // stays after whatever the edit leaves.
  std::string& Before(std::size_t end);
  // The first or the last place from `from` up to `to` (not included) that
  // holds a character of `set`; npos when none does.
  std::size_t FindFirst(const CharSet& set, std::size_t from, std::size_t to) const;
  std::size_t FindLast(const CharSet& set, std::size_t from, std::size_t to) const;
  std::string Text() const;
  // The whole text, which this then no longer holds.
  std::string Take();

 private:
  std::string before_;
  std::string afterReversed_;  // the text after the edit, last character first
};

// The first place of a character of `set` after `change`, when it was `was`
// (npos: none) and `inChange` is the first in the changed part
// [change.from, change.newEnd); the text is searched on only when the place
// went with the change.
std::size_t FirstAfterChange(std::size_t was, std::size_t inChange, const GapText& text,
                             const TextChange& change, const CharSet& set);
// The same for the last place, with `inChange` the last in the changed part.
std::size_t LastAfterChange(std::size_t was, std::size_t inChange, const GapText& text,
                            const TextChange& change, const CharSet& set);
