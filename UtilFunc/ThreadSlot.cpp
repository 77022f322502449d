#include <MenuDemo/ThreadSlot.h>

#include <winternl.h>

#include <cstddef>

namespace MenuDemo {

// The first slots are read where the platform keeps them, in the thread's
// own environment block, as TlsGetValue reads them: without the call, and
// without its reset of the last error inside a window procedure.
#ifdef _WIN64
static_assert(offsetof(TEB, TlsSlots) == 0x1480, "the thread block's slots");
#else
static_assert(offsetof(TEB, TlsSlots) == 0xE10, "the thread block's slots");
#endif

namespace {
// GCC takes the segment-relative read inside NtCurrentTeb for an access to
// an empty array at address 0.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
TEB* ThisThreadBlock() {
  return NtCurrentTeb();
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}  // namespace

void* TThreadSlot::Get() const {
  const LONG stored = Index;
  if (stored == 0) return nullptr;
  const auto index = static_cast<DWORD>(stored - 1);
  if (index < TLS_MINIMUM_AVAILABLE) return ThisThreadBlock()->TlsSlots[index];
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
