#include "eval/gap_text.h"

#include <algorithm>

std::string& GapText::Before(std::size_t end) {
  if (end < before_.size()) {
    afterReversed_.append(before_.rbegin(),
                          before_.rbegin() + static_cast<std::ptrdiff_t>(before_.size() - end));
    before_.resize(end);
  } else if (end > before_.size()) {
    const std::size_t taken = end - before_.size();
    before_.append(afterReversed_.rbegin(), afterReversed_.rbegin() + static_cast<std::ptrdiff_t>(taken));
    afterReversed_.resize(afterReversed_.size() - taken);
  }
  return before_;
}

std::size_t GapText::FindFirst(const CharSet& set, std::size_t from, std::size_t to) const {
  // Each part is searched as the run of memory it is.
  for (std::size_t place = from; place < std::min(to, before_.size()); ++place) {
    if (set.Holds(before_[place])) return place;
  }
  for (std::size_t place = std::max(from, before_.size()); place < to; ++place) {
    if (set.Holds(afterReversed_[Size() - 1 - place])) return place;
  }
  return std::string::npos;
}

std::size_t GapText::FindLast(const CharSet& set, std::size_t from, std::size_t to) const {
  for (std::size_t place = to; place-- > std::max(from, before_.size());) {
    if (set.Holds(afterReversed_[Size() - 1 - place])) return place;
  }
  for (std::size_t place = std::min(to, before_.size()); place-- > from;) {
    if (set.Holds(before_[place])) return place;
  }
  return std::string::npos;
}

std::string GapText::Take() {
  Before(Size());
  return std::move(before_);
}

std::string GapText::Text() const {
  std::string text = before_;
  text.append(afterReversed_.rbegin(), afterReversed_.rend());
  return text;
}

// Before `from` nothing changed, and after the changed part only the places
// moved: so the first place stays where it was before the change, or is the
// first in the changed part, or moved with the text after it.
std::size_t FirstAfterChange(std::size_t was, std::size_t inChange, const GapText& text,
                             const TextChange& change, const CharSet& set) {
  if (was != std::string::npos && was < change.from) return was;
  if (inChange != std::string::npos) return inChange;
  if (was == std::string::npos) return was;
  if (was >= change.oldEnd) return change.Shifted(was);
  return text.FindFirst(set, change.newEnd, text.Size());
}

std::size_t LastAfterChange(std::size_t was, std::size_t inChange, const GapText& text,
                            const TextChange& change, const CharSet& set) {
  if (was != std::string::npos && was >= change.oldEnd) return change.Shifted(was);
  if (inChange != std::string::npos) return inChange;
  if (was == std::string::npos || was < change.from) return was;
  return text.FindLast(set, 0, change.from);
}
