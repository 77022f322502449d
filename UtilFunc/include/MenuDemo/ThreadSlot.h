/// \file
/// One pointer for each thread, for the layer's state of each UI thread
/// (its Dispatcher, its bound windows): read on every message with no call
/// to the platform and no lock, changed only when that state is made or
/// ends.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// A pointer of each thread's own, null on every thread until that thread
/// sets it. Lives in static storage, zero-initialised; the platform's slot
/// behind it is taken at the first Set of any thread and kept for the life
/// of the process. Only the thread itself reads or writes its pointer, so
/// the state it names needs no lock.
class TThreadSlot {
 public:
  /// The calling thread's pointer; null when it set none.
  void* Get() const;
  /// Sets the calling thread's pointer. False when the platform has no slot
  /// left to give; the pointer is then still what it was.
  bool Set(void* value);

  /// The platform's slot index plus one; 0 until the first Set takes one.
  /// Public only so that a static TThreadSlot is zero-initialised.
  volatile LONG Index;
};

}  // namespace MenuDemo
