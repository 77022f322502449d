/// \file
/// One pointer for each thread, for the layer's state of each UI thread
/// (its Dispatcher, its bound windows): read on every message with no lock,
/// changed only when that state is made or ends.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// A pointer of each thread's own, null on every thread until that thread
/// sets it. Lives in static storage, zero-initialised; the platform's slot
/// behind it (TlsAlloc), any that the platform gives, is taken at the first
/// Set of any thread and kept for the life of the process. Only the thread
/// itself reads or writes its pointer, so the state it names needs no lock.
class TThreadSlot {
 public:
  /// The calling thread's pointer; null when it set none. Leaves the last
  /// error as it was (TlsGetValue alone would reset it inside a window
  /// procedure). One of the platform's first TLS_MINIMUM_AVAILABLE slots
  /// is read where TlsGetValue reads it, in the thread's environment block
  /// as the platform declares it, with no call; a later one through
  /// TlsGetValue.
  void* Get() const;
  /// Sets the calling thread's pointer (TlsSetValue). False when the
  /// platform has no slot left to give, or refuses the value; the pointer
  /// is then still what it was and the last error is the platform's.
  bool Set(void* value);

  /// The platform's slot index plus one; 0 until the first Set takes one.
  /// Public only so that a static TThreadSlot is zero-initialised.
  volatile LONG Index;
};

}  // namespace MenuDemo
