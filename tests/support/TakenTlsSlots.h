// Thread-local storage slots taken from the platform for a test's length:
// every slot it gives, then handed back down to those below an index, so
// that each slot below it is taken (the platform's first
// TLS_MINIMUM_AVAILABLE among them) whatever order the platform gives them
// in and whatever the process took before.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

class TakenTlsSlots {
 public:
  TakenTlsSlots();   // takes every slot the platform has left
  ~TakenTlsSlots();  // hands back every slot still taken

  TakenTlsSlots(const TakenTlsSlots&) = delete;
  TakenTlsSlots& operator=(const TakenTlsSlots&) = delete;

  // Hands back the taken slots at `first` and beyond.
  void FreeFrom(DWORD first);
  std::size_t Count() const { return taken_.size(); }

 private:
  std::vector<DWORD> taken_;
};
