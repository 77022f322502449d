/// \file
/// A hashed index of the Dispatcher's hooked windows.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstdint>

#include <MenuDemo/TIntegerList.h>
#include <MenuDemo/TObject.h>

namespace MenuDemo {

/// A cache beside the Dispatcher's list of hooked windows: each window's
/// index in that list, found by hashing the handle instead of scanning the
/// list. The list stays the record; whoever changes it rebuilds the index.
class TWindowIndex : public TObject {
 public:
  /// An empty index.
  TWindowIndex() = default;
  /// Releases the entries.
  ~TWindowIndex() override;

  TWindowIndex(const TWindowIndex&) = delete;
  TWindowIndex& operator=(const TWindowIndex&) = delete;

  /// Forgets what it held and indexes every element of windows; a value
  /// listed twice keeps its first index, as IndexOf answers.
  void Rebuild(const TIntegerList& windows);
  /// The window's index in the list last rebuilt from, or -1.
  std::int32_t Find(HWND window) const;
  /// How many distinct windows it holds.
  std::int32_t Count() const { return count_; }

 private:
  struct Entry {
    TIntegerList::Element window;
    std::int32_t index;  // -1: a free entry
  };
  std::uint32_t Place(TIntegerList::Element window) const;
  std::uint32_t Home(TIntegerList::Element window) const;

  Entry* entries_ = nullptr;    // owned; capacity_ entries, open addressing
  std::uint32_t capacity_ = 0;  // a power of two, at least twice count_
  std::uint32_t shift_ = 0;     // 32 minus the bits that pick an entry
  std::int32_t count_ = 0;
};

}  // namespace MenuDemo
