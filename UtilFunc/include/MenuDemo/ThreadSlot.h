/// \file
/// One pointer for each thread, for the layer's state of each UI thread
/// (its Dispatcher, its bound windows): read on every message with no call
/// to the platform and no lock, changed only when that state is made or
/// ends.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstdint>

namespace MenuDemo {

/// Where the thread's environment block keeps the platform's first
/// TLS_MINIMUM_AVAILABLE slots, as offsets from the block's segment
/// (checked against the platform's TEB declaration where the layer is
/// built).
#ifdef _WIN64
constexpr std::uintptr_t ThreadSlotsOffset = 0x1480;
#else
constexpr std::uintptr_t ThreadSlotsOffset = 0xE10;
#endif

/// A pointer of each thread's own, null on every thread until that thread
/// sets it. Lives in static storage, zero-initialised; the platform's slot
/// behind it, one of the first TLS_MINIMUM_AVAILABLE, is taken at the first
/// Set of any thread and kept for the life of the process. Only the thread
/// itself reads or writes its pointer, so the state it names needs no lock.
class TThreadSlot {
 public:
  /// The calling thread's pointer; null when it set none. Read where the
  /// platform keeps its first slots, as TlsGetValue reads them: one
  /// instruction, with no call and without TlsGetValue's reset of the last
  /// error inside a window procedure.
  void* Get() const {
    const LONG stored = Index;
    if (stored <= 0) return nullptr;
    void* value;
    // Volatile: another call may have set the slot since the last read.
#ifdef _WIN64
    __asm__ __volatile__("movq %%gs:%c1(,%2,8), %0"
                         : "=r"(value)
                         : "i"(ThreadSlotsOffset), "r"(static_cast<std::uintptr_t>(stored - 1)));
#else
    __asm__ __volatile__("movl %%fs:%c1(,%2,4), %0"
                         : "=r"(value)
                         : "i"(ThreadSlotsOffset), "r"(static_cast<std::uintptr_t>(stored - 1)));
#endif
    return value;
  }
  /// Sets the calling thread's pointer. False when the platform has none of
  /// its first slots left to give; the pointer is then still what it was.
  /// Given a slot beyond them, the slot keeps it, unused, and refuses every
  /// later Set without asking the platform again.
  bool Set(void* value);

  /// The platform's slot index plus one; 0 until the first Set takes one,
  /// -1 once the platform gave one beyond its first slots.
  /// Public only so that a static TThreadSlot is zero-initialised.
  volatile LONG Index;
};

}  // namespace MenuDemo
