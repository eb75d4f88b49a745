#include "vars/name_index.h"

void NameIndex::Add(const std::string& name, Link* link) {
  // At most half of the slots are used, so that every search soon meets a
  // free one.
  if (2 * (used_ + 1) > slots_.size()) Grow();
  slots_[SlotOf(name)] = {&name, link};
  ++used_;
}

// The entries after a freed slot, up to the next free one, were placed past
// it: each that may stand in the gap moves into it, and leaves a gap of its
// own, so that every search still meets its entry before a free slot.
void NameIndex::Remove(std::string_view name) {
  std::size_t gap = SlotOf(name);
  if (slots_[gap].link == nullptr) return;
  for (std::size_t i = (gap + 1) & mask_; slots_[i].link != nullptr; i = (i + 1) & mask_) {
    const std::size_t home = Home(*slots_[i].name);
    // An entry whose first slot lies after the gap, up to its own place,
    // must stay where it is.
    const bool staysAfterGap = gap < i ? home > gap && home <= i : home > gap || home <= i;
    if (staysAfterGap) continue;
    slots_[gap] = slots_[i];
    gap = i;
  }
  slots_[gap] = {};
  --used_;
}

void NameIndex::Clear() {
  slots_.assign(kFirstSlots, {});
  mask_ = kFirstSlots - 1;
  shift_ = kFirstShift;
  used_ = 0;
}

void NameIndex::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  mask_ = slots_.size() - 1;
  --shift_;
  for (const Slot& slot : old) {
    if (slot.link == nullptr) continue;
    std::size_t i = Home(*slot.name);
    while (slots_[i].link != nullptr) i = (i + 1) & mask_;
    slots_[i] = slot;
  }
}
