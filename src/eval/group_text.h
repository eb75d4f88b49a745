#pragma once
// The text of an evaluation while its groups are resolved, innermost first.
// Where the search for the innermost group found its parts (the first quoted
// text, the closing characters after it) is kept with the text and moved
// with every change, as are the counts of the characters that the driver
// asks about; only what a change took away is searched for again. The text
// is a GapText, so that putting a group's value in its place moves nothing
// else.

#include <cstddef>
#include <string>

#include "eval/gap_text.h"

struct Group {
  std::size_t open = 0;
  std::size_t close = 0;
  bool bars = false;
};

class GroupText {
 public:
  explicit GroupText(std::string text);

  // The innermost group: the first ")" after the first quoted text, or else
  // the second bar after it. False when no group is left.
  bool FindInnermost(Group& group);
  // The text before `end`.
  const std::string& Before(std::size_t end) { return text_.Before(end); }
  std::size_t Size() const { return text_.Size(); }
  char At(std::size_t place) const { return text_.At(place); }
  // Puts `written` in the place of the text from `from` up to `to`.
  void Replace(std::size_t from, std::size_t to, const std::string& written);
  // The ")" and "|" in the text.
  std::size_t Closers() const { return closers_; }
  // Whether the text holds no ")", "|" or "[".
  bool WithoutGroupsOrTokens() const;
  const std::string& Whole() { return text_.Whole(); }
  std::string Take() { return text_.Take(); }

 private:
  // Where the search for closing characters begins: after the first quoted
  // text, or at the start when there is none.
  std::size_t SearchStart() const;
  // Searches the whole text for what the search for groups needs.
  void SearchWhole();

  GapText text_;
  std::size_t firstQuote_;
  std::size_t quoteEnd_;  // the quote that closes the first quoted text
  std::size_t close_;     // the first ")" from the search start on
  std::size_t firstBar_;  // the first "|" from the search start on
  std::size_t secondBar_;
  std::size_t closers_ = 0;
};
