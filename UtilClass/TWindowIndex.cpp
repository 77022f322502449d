#include <MenuDemo/TWindowIndex.h>

namespace MenuDemo {

namespace {
constexpr std::uint32_t SmallestCapacity = 16;
}  // namespace

TWindowIndex::~TWindowIndex() {
  delete[] entries_;
}

void TWindowIndex::Resize(std::uint32_t capacity) {
  Entry* const old = entries_;
  const std::uint32_t oldCapacity = capacity_;
  entries_ = new Entry[capacity];
  capacity_ = capacity;
  shift_ = 32;
  for (std::uint32_t size = capacity; size > 1; size /= 2) --shift_;
  for (std::uint32_t slot = 0; slot < capacity; ++slot) entries_[slot] = Entry{0, 0, false};
  for (std::uint32_t slot = 0; slot < oldCapacity; ++slot) {
    if (!old[slot].used) continue;
    // Keys are distinct: the probe ends at a free entry.
    entries_[SlotOf(old[slot].window)] = old[slot];
  }
  delete[] old;
}

void TWindowIndex::Set(HWND window, Element value) {
  // At most half full, so that every probe ends soon at a free entry.
  if (2 * (static_cast<std::uint32_t>(count_) + 1) > capacity_) {
    Resize(capacity_ ? 2 * capacity_ : SmallestCapacity);
  }
  const Element key = Key(window);
  const std::uint32_t slot = SlotOf(key);
  if (!entries_[slot].used) ++count_;
  entries_[slot] = Entry{key, value, true};
}

bool TWindowIndex::Erase(HWND window) {
  if (count_ == 0) return false;
  const std::uint32_t slot = SlotOf(Key(window));
  if (!entries_[slot].used) return false;
  // Backward shift: every later entry of the run that may sit at the freed
  // place moves into it, so no probe meets a gap before its own entry.
  std::uint32_t hole = slot;
  for (std::uint32_t next = (hole + 1) & (capacity_ - 1); entries_[next].used;
       next = (next + 1) & (capacity_ - 1)) {
    const std::uint32_t home = Home(entries_[next].window);
    // The entry may move to the hole unless its home lies in (hole, next].
    const bool homeAfterHole =
        ((next - home) & (capacity_ - 1)) < ((next - hole) & (capacity_ - 1));
    if (homeAfterHole) continue;
    entries_[hole] = entries_[next];
    hole = next;
  }
  entries_[hole] = Entry{0, 0, false};
  --count_;
  // A table more than eight times larger than what it holds halves.
  if (capacity_ > SmallestCapacity && 8 * static_cast<std::uint32_t>(count_) < capacity_) {
    Resize(capacity_ / 2);
  }
  return true;
}

}  // namespace MenuDemo
