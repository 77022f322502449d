// The modeless windows of the keyed loop, in an object of their own: a
// program that registers none does not import IsDialogMessageA.
#include <MenuDemo/TLoopFilters.h>

#include <MenuDemo/Refusal.h>

namespace MenuDemo {

bool TLoopFilters::AddModeless(HWND window) {
  if (!IsWindow(window)) {
    return Refuse("TLoopFilters::AddModeless", "not a window", ERROR_INVALID_WINDOW_HANDLE);
  }
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    return Refuse("TLoopFilters::AddModeless", "the window belongs to another thread",
                  ERROR_WINDOW_OF_OTHER_THREAD);
  }
  int free = -1;
  for (int index = 0; index < modelessCount_; ++index) {
    if (modeless_[index] == window) {
      return Refuse("TLoopFilters::AddModeless", "the window is registered already",
                    ERROR_ALREADY_EXISTS);
    }
    // A handle value comes back for a later window: a destroyed window's
    // place is free, and checked before the new one could take its value.
    if (free < 0 && !IsWindow(modeless_[index])) free = index;
  }
  if (free < 0) {
    if (modelessCount_ == MostModeless) {
      return Refuse("TLoopFilters::AddModeless", "MostModeless windows are registered",
                    ERROR_NOT_ENOUGH_MEMORY);
    }
    free = modelessCount_++;
  }
  modeless_[free] = window;
  takeModeless_ = &TakeForModeless;
  return true;
}

bool TLoopFilters::RemoveModeless(HWND window) {
  for (int index = 0; index < modelessCount_; ++index) {
    if (modeless_[index] != window) continue;
    modeless_[index] = modeless_[--modelessCount_];
    modeless_[modelessCount_] = nullptr;
    return true;
  }
  return false;
}

bool TLoopFilters::TakeForModeless(const TLoopFilters& filters, MSG& message) {
  for (int index = 0; index < filters.modelessCount_; ++index) {
    const HWND window = filters.modeless_[index];
    if (IsWithin(message.hwnd, window) && IsDialogMessageA(window, &message)) return true;
  }
  return false;
}

}  // namespace MenuDemo
