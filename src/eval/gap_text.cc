#include "eval/gap_text.h"

#include <algorithm>
#include <string_view>

std::string& GapText::MoveGap(std::size_t end) {
  if (end > before_.size()) {
    const std::size_t taken = end - before_.size();
    before_.append(after_, afterStart_, taken);
    afterStart_ += taken;
  } else if (end < before_.size()) {
    const std::size_t given = before_.size() - end;
    if (afterStart_ < given) {
      // As much room again as the text after the gap holds, so that the gap
      // going back and forth copies that text seldom.
      const std::size_t room = given + after_.size() - afterStart_;
      std::string moved(room, '\0');
      moved.append(after_, afterStart_);
      after_ = std::move(moved);
      afterStart_ = room;
    }
    afterStart_ -= given;
    std::copy(before_.begin() + static_cast<std::ptrdiff_t>(end), before_.end(),
              after_.begin() + static_cast<std::ptrdiff_t>(afterStart_));
    before_.resize(end);
  }
  return before_;
}

std::size_t GapText::FindFirst(const CharSet& set, std::size_t from, std::size_t to) const {
  // Each part is searched as the run of memory it is.
  for (std::size_t place = from; place < std::min(to, before_.size()); ++place) {
    if (set.Holds(before_[place])) return place;
  }
  for (std::size_t place = std::max(from, before_.size()); place < to; ++place) {
    if (set.Holds(after_[afterStart_ + place - before_.size()])) return place;
  }
  return std::string::npos;
}

std::size_t GapText::FindLast(const CharSet& set, std::size_t from, std::size_t to) const {
  for (std::size_t place = to; place-- > std::max(from, before_.size());) {
    if (set.Holds(after_[afterStart_ + place - before_.size()])) return place;
  }
  for (std::size_t place = std::min(to, before_.size()); place-- > from;) {
    if (set.Holds(before_[place])) return place;
  }
  return std::string::npos;
}

std::string GapText::Take() {
  Whole();
  return std::move(before_);
}
