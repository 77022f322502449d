/// \file
/// The framework's one container.
#pragma once

#include <cstdint>

#include <MenuDemo/TObject.h>

namespace MenuDemo {

/// The framework's one container: a growable array of pointer-sized integers
/// (window handles, message numbers, object and procedure addresses side by
/// side). It grows by a fixed step, never doubles. 0 means "none" to every
/// caller; out-of-range indices are not errors. It owns its storage only,
/// never what the values name.
class TIntegerList : public TObject {
 public:
  /// One value: any pointer or handle fits.
  using Element = std::intptr_t;

  /// An empty list of initialCapacity slots that grows by growthStep.
  /// Zero or negative arguments count as 16, each on its own.
  TIntegerList(std::int32_t initialCapacity, std::int32_t growthStep);
  /// Releases the storage.
  ~TIntegerList() override;

  TIntegerList(const TIntegerList&) = delete;
  TIntegerList& operator=(const TIntegerList&) = delete;

  /// Appends value, growing by GrowthStep slots when full.
  void Add(Element value);
  /// Removes the element at index, moving the later ones down.
  /// Ignores an index outside 0 .. LastIndex.
  void Delete(std::int32_t index);
  /// The element at index; 0 for an index outside 0 .. LastIndex.
  Element Get(std::int32_t index) const;
  /// Stores value at index. Grows as needed; slots skipped over read as 0.
  /// A negative index is ignored.
  void Put(std::int32_t index, Element value);
  /// The number of elements.
  std::int32_t Count() const { return LastIndex + 1; }
  /// First index holding the value, or -1.
  std::int32_t IndexOf(Element value) const;
  /// Empties the list onto fresh storage of InitialCapacity slots.
  void Clear();
  /// Makes target an element-by-element copy; target keeps its own steps.
  void CopyTo(TIntegerList& target) const;

  Element* Items;                ///< owned; Capacity slots
  std::int32_t LastIndex;        ///< index of the last element; -1 when empty
  std::int32_t Capacity;         ///< slots in Items
  std::int32_t GrowthStep;       ///< slots added each time Items is full
  std::int32_t InitialCapacity;  ///< slots a cleared list starts with

 private:
  void Resize(std::int32_t newCapacity);
};

}  // namespace MenuDemo
