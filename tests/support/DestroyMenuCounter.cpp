#include "DestroyMenuCounter.h"

#include "ImportSlot.h"

namespace {

DestroyMenuCounter* active = nullptr;

}  // namespace

DestroyMenuCounter::DestroyMenuCounter() {
  entry_ = FindImportSlot("user32.dll", "DestroyMenu");
  if (!entry_) return;
  real_ = *entry_;
  active = this;
  WriteImportSlot(entry_, reinterpret_cast<void*>(&Counting));
}

DestroyMenuCounter::~DestroyMenuCounter() {
  if (entry_) WriteImportSlot(entry_, real_);
  if (active == this) active = nullptr;
}

BOOL WINAPI DestroyMenuCounter::Counting(HMENU menu) {
  DestroyMenuCounter* self = active;
  if (!IsMenu(menu)) ++self->deadHandleCalls_;
  ++self->calls_[menu];
  ++self->total_;
  return reinterpret_cast<BOOL(WINAPI*)(HMENU)>(self->real_)(menu);
}

int DestroyMenuCounter::CallsFor(HMENU menu) const {
  const auto found = calls_.find(menu);
  return found == calls_.end() ? 0 : found->second;
}

int DestroyMenuCounter::MaxCallsPerHandle() const {
  int most = 0;
  for (const auto& entry : calls_) most = entry.second > most ? entry.second : most;
  return most;
}
