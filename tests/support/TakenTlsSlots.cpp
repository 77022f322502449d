/*
 * Drains TlsAlloc into a list of indexes, from which slots are later freed.
 */
#include "TakenTlsSlots.h"

#include <algorithm>

TakenTlsSlots::TakenTlsSlots() {
  for (DWORD index = TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = TlsAlloc()) {
    taken_.push_back(index);
  }
}

TakenTlsSlots::~TakenTlsSlots() {
  FreeFrom(0);
}

void TakenTlsSlots::FreeFrom(DWORD first) {
  const auto kept =
      std::partition(taken_.begin(), taken_.end(), [first](DWORD index) { return index < first; });
  for (auto at = kept; at != taken_.end(); ++at) TlsFree(*at);
  // Forgotten once freed, so the destructor doesn't free them a second time.
  taken_.erase(kept, taken_.end());
}
