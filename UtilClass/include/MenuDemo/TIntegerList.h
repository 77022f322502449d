// The framework's one container: a growable array of pointer-sized integers
// (window handles, message numbers, object and procedure addresses side by
// side). It grows by a fixed step, never doubles. 0 means "none" to every
// caller; out-of-range indices are not errors.
#pragma once

#include <cstdint>

#include <MenuDemo/TObject.h>

namespace MenuDemo {

class TIntegerList : public TObject {
 public:
  using Element = std::intptr_t;

  // Zero or negative arguments count as 16, each on its own.
  TIntegerList(std::int32_t initialCapacity, std::int32_t growthStep);
  ~TIntegerList() override;

  TIntegerList(const TIntegerList&) = delete;
  TIntegerList& operator=(const TIntegerList&) = delete;

  void Add(Element value);
  // Ignores an index outside 0 .. LastIndex.
  void Delete(std::int32_t index);
  // 0 for an index outside 0 .. LastIndex.
  Element Get(std::int32_t index) const;
  // Grows as needed; slots skipped over read as 0. A negative index is ignored.
  void Put(std::int32_t index, Element value);
  std::int32_t Count() const { return LastIndex + 1; }
  // First index holding the value, or -1.
  std::int32_t IndexOf(Element value) const;
  // Empties the list onto fresh storage of InitialCapacity slots.
  void Clear();
  // Makes target an element-by-element copy; target keeps its own steps.
  void CopyTo(TIntegerList& target) const;

  Element* Items;  // owned; Capacity slots
  std::int32_t LastIndex;
  std::int32_t Capacity;
  std::int32_t GrowthStep;
  std::int32_t InitialCapacity;

 private:
  void Resize(std::int32_t newCapacity);
};

}  // namespace MenuDemo
