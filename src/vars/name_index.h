#pragma once
// The index of the variables by name, beside the list that keeps their order:
// open addressing over a power-of-two table, names matched without regard to
// case, so that a word as typed finds its variable in one look however many
// there are.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_helpers.h"

struct ELEMENT;

class NameIndex {
 public:
  using Link = std::unique_ptr<ELEMENT>;

  // The link that holds the variable `name`, or nullptr.
  Link* Find(std::string_view name) const { return slots_[SlotOf(name)].link; }
  // A variable not in the index yet, by its stored (upper-case) name, which
  // must stay where it is while the variable is indexed.
  void Add(const std::string& name, Link* link);
  // The variable `name` is held by another link from now on.
  void Move(std::string_view name, Link* link) { slots_[SlotOf(name)].link = link; }
  // Silent when there is no such variable.
  void Remove(std::string_view name);
  void Clear();
  std::size_t Size() const { return used_; }
  static bool SameName(const std::string& stored, std::string_view word) {
    if (stored.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (UpperCaseLetter(word[i]) != stored[i]) return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t kFirstSlots = 16;
  static constexpr int kFirstShift = 64 - 4;
  static_assert(kFirstSlots == std::size_t{1} << (64 - kFirstShift));
  struct Slot {
    const std::string* name = nullptr;
    Link* link = nullptr;  // none: the slot is free
  };

  // Letters hash alike in either case; so do a few other pairs of
  // characters, which the comparison then tells apart. The product's high
  // bits pick the first slot to look at (Fibonacci hashing).
  std::size_t Home(std::string_view name) const {
    std::uint64_t hash = 0;
    for (char c : name) hash = hash * 31 + (static_cast<unsigned char>(c) | 0x20);
    return static_cast<std::size_t>(hash * 0x9E3779B97F4A7C15ULL >> shift_);
  }

  // The slot of `name`, or the free slot where it would go.
  std::size_t SlotOf(std::string_view name) const {
    std::size_t i = Home(name);
    while (slots_[i].link != nullptr && !SameName(*slots_[i].name, name)) i = (i + 1) & mask_;
    return i;
  }

  void Grow();

  std::vector<Slot> slots_ = std::vector<Slot>(kFirstSlots);
  std::size_t mask_ = kFirstSlots - 1;
  int shift_ = kFirstShift;  // 64 less the bits of the number of slots
  std::size_t used_ = 0;
};
