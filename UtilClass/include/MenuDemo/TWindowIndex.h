/// \file
/// A hashed map from window handles to one pointer-sized value each, for
/// the lookups made on every message (a window's object, its saved window
/// procedure). Find, Set and Erase take constant time on average; the table
/// grows and shrinks with what it holds, never rebuilt from a list.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstdint>

#include <MenuDemo/TIntegerList.h>
#include <MenuDemo/TObject.h>

namespace MenuDemo {

/// A map from window handle to a pointer-sized value, hashed, kept by its
/// owner at every change of what it mirrors (Set, Erase), never rebuilt.
class TWindowIndex : public TObject {
 public:
  /// The value type: pointer-sized, as the lists' elements.
  using Element = TIntegerList::Element;

  /// An empty index.
  TWindowIndex() = default;
  /// Releases the entries.
  ~TWindowIndex() override;

  TWindowIndex(const TWindowIndex&) = delete;
  TWindowIndex& operator=(const TWindowIndex&) = delete;

  /// Maps window to value, replacing what it had. Any handle is a key,
  /// the null handle too.
  void Set(HWND window, Element value);
  /// Forgets the window; false when it held none.
  bool Erase(HWND window);
  /// The window's value, or 0 when it holds none.
  Element Find(HWND window) const {
    const Entry* entry = Lookup(window);
    return entry ? entry->value : 0;
  }
  /// Whether the window has a value (which may be 0).
  bool Contains(HWND window) const { return Lookup(window) != nullptr; }
  /// How many windows it holds.
  std::int32_t Count() const { return count_; }

 private:
  struct Entry {
    Element window;
    Element value;
    bool used;
  };
  static Element Key(HWND window) { return reinterpret_cast<Element>(window); }
  std::uint32_t Home(Element window) const {
    // Handles differ mostly in their low bits; the multiplication carries
    // them into the high bits, which pick the entry.
    const auto value = static_cast<std::uint64_t>(window);
    const auto folded = static_cast<std::uint32_t>(value ^ (value >> 32));
    return (folded * 0x9E3779B9u) >> shift_;  // Fibonacci hashing
  }
  // The entry that holds key, or the free one where its probe ends; the
  // table is never full.
  std::uint32_t SlotOf(Element key) const {
    std::uint32_t slot = Home(key);
    while (entries_[slot].used && entries_[slot].window != key) slot = (slot + 1) & (capacity_ - 1);
    return slot;
  }
  const Entry* Lookup(HWND window) const {
    if (count_ == 0) return nullptr;
    const Entry& entry = entries_[SlotOf(Key(window))];
    return entry.used ? &entry : nullptr;
  }
  void Resize(std::uint32_t capacity);

  Entry* entries_ = nullptr;    // owned; capacity_ entries, linear probing
  std::uint32_t capacity_ = 0;  // 0, or a power of two at least twice count_
  std::uint32_t shift_ = 0;     // 32 minus the bits that pick an entry
  std::int32_t count_ = 0;
};

}  // namespace MenuDemo
