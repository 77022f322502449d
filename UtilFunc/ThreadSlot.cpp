#include <MenuDemo/ThreadSlot.h>

#include <winternl.h>

#include <cstddef>

namespace MenuDemo {

// The offsets the inline read uses are the platform's own.
static_assert(offsetof(TEB, TlsSlots) == ThreadSlotsOffset, "the thread block's slots");

void* TThreadSlot::GetExpansion(DWORD index) {
  // Without TlsGetValue's reset of the last error.
  const DWORD error = GetLastError();
  void* const value = TlsGetValue(index);
  SetLastError(error);
  return value;
}

bool TThreadSlot::Set(void* value) {
  if (Index == 0) {
    // Nothing to clear on a thread that never had a value.
    if (!value) return true;
    const DWORD index = TlsAlloc();
    if (index == TLS_OUT_OF_INDEXES) return false;
    // Threads may race to take the first slot; one keeps it.
    if (InterlockedCompareExchange(&Index, static_cast<LONG>(index + 1), 0) != 0) TlsFree(index);
  }
  return TlsSetValue(static_cast<DWORD>(Index - 1), value) != FALSE;
}

}  // namespace MenuDemo
