#include <MenuDemo/LayerIds.h>

namespace MenuDemo {

namespace {
constexpr LONG LayerIdCount = LastLayerId - FirstLayerId + 1;
// Identifiers given out so far; each one is given once.
volatile LONG given = 0;
}  // namespace

UINT TakeLayerId() {
  const LONG taken = InterlockedIncrement(&given);
  // Past the range the count keeps growing, so a later call never wraps
  // back into it.
  if (taken > LayerIdCount) return 0;
  return FirstLayerId + static_cast<UINT>(taken - 1);
}

}  // namespace MenuDemo
