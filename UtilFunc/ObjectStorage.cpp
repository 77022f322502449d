#include <MenuDemo/ObjectStorage.h>

#include <windows.h>

namespace MenuDemo {

namespace {
// The reservation, or the module image, that holds the address.
bool RegionOf(const void* address, MEMORY_BASIC_INFORMATION& region) {
  return VirtualQuery(address, &region, sizeof region) == sizeof region;
}
}  // namespace

bool IsStackOrStaticAddress(const void* address) {
  MEMORY_BASIC_INFORMATION region{};
  if (!RegionOf(address, region)) return false;
  // Static storage is part of a module's image; heap blocks never are.
  if (region.Type == MEM_IMAGE) return true;
  // The calling thread's stack is one reservation: a local of this call
  // lies in it, and so does every object on the stack.
  volatile char here = 0;
  MEMORY_BASIC_INFORMATION stack{};
  return RegionOf(const_cast<const char*>(&here), stack) &&
         stack.AllocationBase == region.AllocationBase;
}

}  // namespace MenuDemo
