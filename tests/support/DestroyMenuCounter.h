// Counts the DestroyMenu calls that this executable makes, per handle, by
// pointing the executable's own import-table entry for DestroyMenu at a
// counting function that calls the real one. Product code linked into the
// test binary goes through that entry; the platform's own internal
// destruction of menus (with a window or a parent menu) does not.
#pragma once

#include <windows.h>

#include <map>

class DestroyMenuCounter {
 public:
  DestroyMenuCounter();   // starts counting
  ~DestroyMenuCounter();  // puts the real entry back

  DestroyMenuCounter(const DestroyMenuCounter&) = delete;
  DestroyMenuCounter& operator=(const DestroyMenuCounter&) = delete;

  bool Installed() const { return entry_ != nullptr; }
  int CallsFor(HMENU menu) const;
  int TotalCalls() const { return total_; }
  // Calls made on a handle that was no longer a menu at the time: a menu
  // destroyed twice, or one the platform had destroyed already.
  int DeadHandleCalls() const { return deadHandleCalls_; }
  int MaxCallsPerHandle() const;

 private:
  static BOOL WINAPI Counting(HMENU menu);

  void** entry_ = nullptr;
  void* real_ = nullptr;
  std::map<HMENU, int> calls_;
  int total_ = 0;
  int deadHandleCalls_ = 0;
};
