// Counts the DestroyMenu calls that this executable makes, per handle, by
// pointing the executable's own import-table entry for DestroyMenu at a
// counting function that calls the real one (an ImportPatch). Product code
// linked into the test binary goes through that entry; the platform's own
// internal destruction of menus (with a window or a parent menu) does not.
// Counting takes nothing from the heap, so a test can count the heap's
// blocks around it.
#pragma once

#include <windows.h>

#include "ImportSlot.h"

class DestroyMenuCounter {
 public:
  /// Handles told apart at most; calls on further handles count only in
  /// TotalCalls and UncountedHandleCalls.
  static constexpr int MostHandles = 512;

  DestroyMenuCounter();   // starts counting
  ~DestroyMenuCounter();  // puts the real entry back

  DestroyMenuCounter(const DestroyMenuCounter&) = delete;
  DestroyMenuCounter& operator=(const DestroyMenuCounter&) = delete;

  bool Installed() const { return patch_.Installed(); }
  int CallsFor(HMENU menu) const;
  int TotalCalls() const { return total_; }
  // Calls made on a handle that was no longer a menu at the time: a menu
  // destroyed twice, or one the platform had destroyed already.
  int DeadHandleCalls() const { return deadHandleCalls_; }
  int MaxCallsPerHandle() const;
  /// Calls on handles beyond the first MostHandles; 0 in any test that
  /// reads CallsFor.
  int UncountedHandleCalls() const { return uncounted_; }

 private:
  static BOOL WINAPI Counting(HMENU menu);

  struct Record {
    HMENU menu;
    int calls;
  };
  Record records_[MostHandles] = {};
  int recordCount_ = 0;
  int total_ = 0;
  int deadHandleCalls_ = 0;
  int uncounted_ = 0;
  ImportPatch patch_;
};
