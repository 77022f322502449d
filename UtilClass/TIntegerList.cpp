#include <MenuDemo/TIntegerList.h>

#include <cstring>

namespace MenuDemo {

namespace {
constexpr std::int32_t DefaultSlots = 16;

std::int32_t SlotsOrDefault(std::int32_t slots) {
  return slots > 0 ? slots : DefaultSlots;
}
}  // namespace

TIntegerList::TIntegerList(std::int32_t initialCapacity, std::int32_t growthStep)
    : Items(nullptr),
      LastIndex(-1),
      Capacity(SlotsOrDefault(initialCapacity)),
      GrowthStep(SlotsOrDefault(growthStep)),
      InitialCapacity(Capacity) {
  Items = new Element[Capacity];
}

TIntegerList::~TIntegerList() {
  delete[] Items;
}

// One reallocation that keeps the elements, however many steps were added.
void TIntegerList::Resize(std::int32_t newCapacity) {
  Element* grown = new Element[newCapacity];
  if (LastIndex >= 0) std::memcpy(grown, Items, sizeof(Element) * (LastIndex + 1));
  delete[] Items;
  Items = grown;
  Capacity = newCapacity;
}

void TIntegerList::Add(Element value) {
  if (LastIndex + 1 > Capacity - 1) Resize(Capacity + GrowthStep);
  Items[++LastIndex] = value;
}

void TIntegerList::Delete(std::int32_t index) {
  if (index < 0 || index > LastIndex) return;
  // Each later element moves down one place.
  std::memmove(Items + index, Items + index + 1, sizeof(Element) * (LastIndex - index));
  --LastIndex;
}

TIntegerList::Element TIntegerList::Get(std::int32_t index) const {
  return (index < 0 || index > LastIndex) ? 0 : Items[index];
}

void TIntegerList::Put(std::int32_t index, Element value) {
  if (index < 0) return;
  if (index > Capacity - 1) {
    const std::int32_t steps = (index - (Capacity - 1) + GrowthStep - 1) / GrowthStep;
    Resize(Capacity + steps * GrowthStep);
  }
  if (index > LastIndex) {
    // The skipped slots become elements; make them read as "none".
    for (std::int32_t gap = LastIndex + 1; gap < index; ++gap) Items[gap] = 0;
    LastIndex = index;
  }
  Items[index] = value;
}

std::int32_t TIntegerList::IndexOf(Element value) const {
  for (std::int32_t index = 0; index <= LastIndex; ++index) {
    if (Items[index] == value) return index;
  }
  return -1;
}

void TIntegerList::Clear() {
  delete[] Items;
  Capacity = InitialCapacity;
  Items = new Element[Capacity];
  LastIndex = -1;
}

void TIntegerList::CopyTo(TIntegerList& target) const {
  if (&target == this) return;
  target.Clear();
  for (std::int32_t index = 0; index <= LastIndex; ++index) target.Put(index, Items[index]);
}

}  // namespace MenuDemo
