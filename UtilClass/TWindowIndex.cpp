#include <MenuDemo/TWindowIndex.h>

namespace MenuDemo {

namespace {
constexpr std::uint32_t SmallestCapacity = 16;
constexpr std::uint32_t SmallestShift = 32 - 4;       // 16 entries: the top 4 bits
constexpr std::uint32_t GoldenRatio32 = 0x9E3779B9u;  // Fibonacci hashing
constexpr std::int32_t FreeEntry = -1;
}  // namespace

TWindowIndex::~TWindowIndex() {
  delete[] entries_;
}

std::uint32_t TWindowIndex::Home(TIntegerList::Element window) const {
  // Handles differ mostly in their low bits; the multiplication carries
  // them into the high bits, which pick the entry.
  const auto value = static_cast<std::uint64_t>(window);
  const auto folded = static_cast<std::uint32_t>(value ^ (value >> 32));
  return (folded * GoldenRatio32) >> shift_;
}

// The entry that holds the window, or the free one where it would go.
std::uint32_t TWindowIndex::Place(TIntegerList::Element window) const {
  std::uint32_t slot = Home(window);
  while (entries_[slot].index != FreeEntry && entries_[slot].window != window) {
    slot = (slot + 1) & (capacity_ - 1);
  }
  return slot;
}

void TWindowIndex::Rebuild(const TIntegerList& windows) {
  std::uint32_t wanted = SmallestCapacity;
  std::uint32_t shift = SmallestShift;
  while (wanted < 2 * static_cast<std::uint32_t>(windows.Count())) {
    wanted *= 2;
    --shift;
  }
  if (wanted != capacity_) {
    delete[] entries_;
    entries_ = new Entry[wanted];
    capacity_ = wanted;
    shift_ = shift;
  }
  for (std::uint32_t slot = 0; slot < capacity_; ++slot) entries_[slot] = Entry{0, FreeEntry};
  count_ = 0;
  for (std::int32_t index = 0; index < windows.Count(); ++index) {
    const TIntegerList::Element window = windows.Get(index);
    Entry& entry = entries_[Place(window)];
    if (entry.index != FreeEntry) continue;  // listed earlier: the first index stays
    entry = Entry{window, index};
    ++count_;
  }
}

std::int32_t TWindowIndex::Find(HWND window) const {
  if (count_ == 0) return -1;
  return entries_[Place(reinterpret_cast<TIntegerList::Element>(window))].index;
}

}  // namespace MenuDemo
