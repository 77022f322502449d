#include <MenuDemo/ThreadSlot.h>

#include <winternl.h>

#include <cstddef>

namespace MenuDemo {

// The offsets the inline read and the write use are the platform's own.
static_assert(offsetof(TEB, TlsSlots) == ThreadSlotsOffset, "the thread block's slots");

bool TThreadSlot::Set(void* value) {
  if (Index <= 0) {
    if (Index < 0) return false;
    // Nothing to clear on a thread that never had a value.
    if (!value) return true;
    // Only a slot that Get reads in the thread block will do; one beyond,
    // and one that lost the race below, stay taken and unused: handing
    // them back would import one more platform call for a case that comes
    // once in a process, if ever. The one beyond is taken once only.
    const DWORD index = TlsAlloc();
    if (index == TLS_OUT_OF_INDEXES) return false;
    if (index >= TLS_MINIMUM_AVAILABLE) {
      InterlockedCompareExchange(&Index, -1, 0);
    } else {
      // Threads may race to take the first slot; one keeps it.
      InterlockedCompareExchange(&Index, static_cast<LONG>(index + 1), 0);
    }
    if (Index < 0) return false;
  }
  // Where TlsSetValue writes the first slots.
  const auto index = static_cast<std::uintptr_t>(Index - 1);
#ifdef _WIN64
  __asm__ __volatile__("movq %0, %%gs:%c1(,%2,8)"
                       :
                       : "r"(value), "i"(ThreadSlotsOffset), "r"(index)
                       : "memory");
#else
  __asm__ __volatile__("movl %0, %%fs:%c1(,%2,4)"
                       :
                       : "r"(value), "i"(ThreadSlotsOffset), "r"(index)
                       : "memory");
#endif
  return true;
}

}  // namespace MenuDemo
