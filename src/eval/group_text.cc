#include "eval/group_text.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t kNone = std::string::npos;
constexpr CharSet kQuote{"\""};
constexpr CharSet kCloseParenthesis{")"};
constexpr CharSet kBar{"|"};
constexpr CharSet kOpenBracket{"["};

// Moves left from `from` to the nearest "(" or "|", jumping over quoted
// texts whole; stops at the first character when there is none.
std::size_t FindOpening(const std::string& text, std::size_t from) {
  std::size_t o = from;
  while (o > 0) {
    --o;
    if (text[o] == '"' && o > 0) {
      std::size_t partner = text.rfind('"', o - 1);
      if (partner != kNone) o = partner;
    }
    if (text[o] == '(' || text[o] == '|') break;
  }
  return o;
}

// The first place from `start` on of a character `c` after `change`, when it
// was `was` for the search from `oldStart` (npos: there was none) and
// `inChange` is the first in the changed part. Only a search whose start went
// with the change begins again.
std::size_t FirstFrom(std::size_t was, std::size_t oldStart, std::size_t start, std::size_t inChange,
                      const GapText& text, const TextChange& change, const CharSet& set) {
  if (oldStart != kNone && oldStart == start && start <= change.from) {
    return FirstAfterChange(was, inChange, text, change, set);
  }
  if (oldStart != kNone && oldStart >= change.oldEnd && start == change.Shifted(oldStart)) {
    return was == kNone ? kNone : change.Shifted(was);
  }
  return text.FindFirst(set, start, text.Size());
}

std::size_t CountOf(std::string_view part, char c) {
  std::size_t count = 0;
  for (std::size_t at = part.find(c); at != kNone; at = part.find(c, at + 1)) ++count;
  return count;
}

// Most of a text is no closing character: they are counted by the searches
// for them.
std::size_t ClosersIn(std::string_view part) { return CountOf(part, ')') + CountOf(part, '|'); }

// What the search needs to know of the text that a change wrote, which
// begins at `offset`, found in one pass.
struct Written {
  std::size_t quote = kNone;
  std::size_t close = kNone;
  std::size_t bar = kNone;
  std::size_t closers = 0;
};

Written Scan(std::string_view part, std::size_t offset) {
  // Most of what a change writes is a value, with none of these.
  static constexpr CharSet kSought{"\")|"};
  Written written;
  for (std::size_t i = 0; i < part.size(); ++i) {
    const char c = part[i];
    if (!kSought.Holds(c)) continue;
    if (c == '"' && written.quote == kNone) written.quote = offset + i;
    if (c == ')' && written.close == kNone) written.close = offset + i;
    if (c == '|' && written.bar == kNone) written.bar = offset + i;
    written.closers += c == ')' || c == '|' ? 1 : 0;
  }
  return written;
}

std::size_t After(std::size_t place) { return place == kNone ? kNone : place + 1; }

}  // namespace

GroupText::GroupText(std::string text) : text_(std::move(text)) { SearchWhole(); }

void GroupText::SearchWhole() {
  const std::string& all = text_.Whole();
  firstQuote_ = all.find('"');
  // A quote without partner quotes nothing, so groups after it are still
  // found.
  quoteEnd_ = firstQuote_ == kNone ? kNone : all.find('"', firstQuote_ + 1);
  close_ = all.find(')', SearchStart());
  firstBar_ = all.find('|', SearchStart());
  secondBar_ = firstBar_ == kNone ? kNone : all.find('|', firstBar_ + 1);
  closers_ = ClosersIn(all);
}

std::size_t GroupText::SearchStart() const { return quoteEnd_ == kNone ? 0 : quoteEnd_ + 1; }

bool GroupText::FindInnermost(Group& group) {
  group.bars = false;
  group.close = close_;
  if (group.close == kNone) {
    if (secondBar_ == kNone) return false;
    group.close = secondBar_;
    group.bars = true;
  }
  const std::string& before = text_.Before(group.close + 1);
  group.open = FindOpening(before, group.close);
  // The innermost group is a bar group inside the parentheses.
  if (before[group.open] == '|' && before[group.close] != '|') {
    group.close = group.open;
    group.open = FindOpening(before, group.close);
    group.bars = true;
  }
  return true;
}

// A text without closing characters has no group left, so that this
// searches the text at most once.
bool GroupText::WithoutGroupsOrTokens() const {
  return closers_ == 0 && text_.FindFirst(kOpenBracket, 0, text_.Size()) == kNone;
}

void GroupText::Replace(std::size_t from, std::size_t to, const std::string& written) {
  std::string& before = text_.Before(to);
  if (text_.KeptWhole()) {
    // A short text is searched again whole: that costs less than keeping
    // what its search found.
    before.replace(from, to - from, written);
    SearchWhole();
    return;
  }
  const Written in = Scan(written, from);
  closers_ = closers_ - ClosersIn(std::string_view(before).substr(from, to - from)) + in.closers;
  before.replace(from, to - from, written);
  const TextChange change{from, to, from + written.size()};
  const std::size_t oldFirstQuote = firstQuote_;
  const std::size_t oldStart = SearchStart();
  const std::size_t oldFirstBar = firstBar_;
  firstQuote_ = FirstFrom(firstQuote_, 0, 0, in.quote, text_, change, kQuote);
  quoteEnd_ = firstQuote_ == kNone ? kNone
                                   : FirstFrom(quoteEnd_, After(oldFirstQuote), firstQuote_ + 1, in.quote,
                                               text_, change, kQuote);
  close_ = FirstFrom(close_, oldStart, SearchStart(), in.close, text_, change, kCloseParenthesis);
  firstBar_ = FirstFrom(firstBar_, oldStart, SearchStart(), in.bar, text_, change, kBar);
  secondBar_ = firstBar_ == kNone
                   ? kNone
                   : FirstFrom(secondBar_, After(oldFirstBar), firstBar_ + 1, in.bar, text_, change, kBar);
}
