#include <MenuDemo/TLoopFilters.h>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/ObjectStorage.h>
#include <MenuDemo/TKeyTable.h>

#include "MessagePump.h"

namespace MenuDemo {

namespace {

bool IsKeyMessage(UINT message) {
  return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool TakeByFilters(const TLoopFilters& filters, MSG& message) {
  return filters.Take(message);
}

// The window itself or one inside it.
bool IsWithin(HWND window, HWND outer) {
  return window == outer || IsChild(outer, window);
}

}  // namespace

void TLoopFilters::SetKeys(HWND window, const TKeyTable* keys) {
  keyWindow_ = keys ? window : nullptr;
  keys_ = window ? keys : nullptr;
}

bool TLoopFilters::AddModeless(HWND window) {
  if (!IsWindow(window)) {
    ReportRefusal("TLoopFilters::AddModeless: not a window", ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    ReportRefusal("TLoopFilters::AddModeless: the window belongs to another thread",
                  ERROR_WINDOW_OF_OTHER_THREAD);
    return false;
  }
  int free = -1;
  for (int index = 0; index < modelessCount_; ++index) {
    if (modeless_[index] == window) {
      ReportRefusal("TLoopFilters::AddModeless: the window is registered already",
                    ERROR_ALREADY_EXISTS);
      return false;
    }
    // A handle value comes back for a later window: a destroyed window's
    // place is free, and checked before the new one could take its value.
    if (free < 0 && !IsWindow(modeless_[index])) free = index;
  }
  if (free < 0) {
    if (modelessCount_ == MostModeless) {
      ReportRefusal("TLoopFilters::AddModeless: MostModeless windows are registered",
                    ERROR_NOT_ENOUGH_MEMORY);
      return false;
    }
    free = modelessCount_++;
  }
  modeless_[free] = window;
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

bool TLoopFilters::Take(MSG& message) const {
  if (!message.hwnd) return false;
  if (keys_ && IsKeyMessage(message.message) && IsWithin(message.hwnd, keyWindow_) &&
      keys_->Translate(keyWindow_, message)) {
    return true;
  }
  for (int index = 0; index < modelessCount_; ++index) {
    const HWND window = modeless_[index];
    if (IsWithin(message.hwnd, window) && IsDialogMessageA(window, &message)) return true;
  }
  return false;
}

// Beside the filters, away from the plain loop's object: see MessagePump.h.
int RunMessageLoopWith(const TLoopFilters& filters) {
  return PumpMessages(&filters, &TakeByFilters);
}

}  // namespace MenuDemo
