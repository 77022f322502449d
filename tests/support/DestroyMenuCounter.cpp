#include "DestroyMenuCounter.h"

namespace {

// The counter whose patch is in place; the platform calls Counting without
// any context.
DestroyMenuCounter* counting = nullptr;

}  // namespace

// The patch is in place before `counting` names this counter; nothing in
// between calls DestroyMenu.
DestroyMenuCounter::DestroyMenuCounter()
    : patch_("user32.dll", "DestroyMenu", reinterpret_cast<void*>(&Counting)) {
  counting = this;
}

DestroyMenuCounter::~DestroyMenuCounter() {
  if (counting == this) counting = nullptr;
}

BOOL WINAPI DestroyMenuCounter::Counting(HMENU menu) {
  DestroyMenuCounter* self = counting;
  if (!IsMenu(menu)) ++self->deadHandleCalls_;
  ++self->total_;
  Record* record = nullptr;
  for (int index = 0; index < self->recordCount_ && !record; ++index) {
    if (self->records_[index].menu == menu) record = &self->records_[index];
  }
  if (!record && self->recordCount_ < MostHandles) {
    record = &self->records_[self->recordCount_++];
    record->menu = menu;
  }
  if (record) {
    ++record->calls;
  } else {
    ++self->uncounted_;
  }
  return self->patch_.Real<BOOL(WINAPI*)(HMENU)>()(menu);
}

int DestroyMenuCounter::CallsFor(HMENU menu) const {
  for (int index = 0; index < recordCount_; ++index) {
    if (records_[index].menu == menu) return records_[index].calls;
  }
  return 0;
}

int DestroyMenuCounter::MaxCallsPerHandle() const {
  int most = 0;
  for (int index = 0; index < recordCount_; ++index) {
    if (records_[index].calls > most) most = records_[index].calls;
  }
  return most;
}
