#include <MenuDemo/ThreadSlot.h>

#include <winternl.h>

namespace MenuDemo {

static_assert(sizeof(TEB::TlsSlots) == TLS_MINIMUM_AVAILABLE * sizeof(void*),
              "the thread block holds the platform's first slots");

// GCC 12 takes the platform's read of the block's address at a small fixed
// offset of the segment for a read through a null pointer.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

void* TThreadSlot::Get() const {
  const LONG stored = Index;
  if (stored <= 0) return nullptr;
  const auto index = static_cast<DWORD>(stored - 1);
  if (index < TLS_MINIMUM_AVAILABLE) return NtCurrentTeb()->TlsSlots[index];
  // TlsGetValue sets the last error even when it succeeds: a window
  // procedure's caller may be reading the error of the call that sent the
  // message.
  const DWORD error = GetLastError();
  void* const value = TlsGetValue(index);
  SetLastError(error);
  return value;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool TThreadSlot::Set(void* value) {
  if (Index == 0) {
    // Nothing to clear on a thread that never had a value.
    if (!value) return true;
    const DWORD index = TlsAlloc();
    if (index == TLS_OUT_OF_INDEXES) return false;
    // Threads may race to take the first slot; one keeps it, and the
    // others hand theirs back.
    if (InterlockedCompareExchange(&Index, static_cast<LONG>(index + 1), 0) != 0) {
      TlsFree(index);
    }
  }
  return TlsSetValue(static_cast<DWORD>(Index - 1), value) != FALSE;
}

}  // namespace MenuDemo
