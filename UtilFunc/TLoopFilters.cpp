#include <MenuDemo/TLoopFilters.h>

#include <MenuDemo/CurrentThread.h>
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

}  // namespace

bool TLoopFilters::IsWithin(HWND window, HWND outer) {
  return window == outer || IsChild(outer, window);
}

void TLoopFilters::SetKeys(HWND window, const TKeyTable* keys) {
  // Both fields are set or both are null, so Take tests keys_ alone.
  keyWindow_ = keys ? window : nullptr;
  keys_ = window ? keys : nullptr;
}

bool TLoopFilters::AddKeys(HWND window, const TKeyTable* keys) {
  if (!keys) {
    ReportRefusal("TLoopFilters::AddKeys: no key table", ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!IsWindow(window)) {
    ReportRefusal("TLoopFilters::AddKeys: not a window", ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (GetWindowThreadProcessId(window, nullptr) != CurrentThreadId()) {
    ReportRefusal("TLoopFilters::AddKeys: the window belongs to another thread",
                  ERROR_WINDOW_OF_OTHER_THREAD);
    return false;
  }
  if (GetAncestor(window, GA_ROOT) != window) {
    ReportRefusal("TLoopFilters::AddKeys: keys belong to a top-level window",
                  ERROR_INVALID_PARAMETER);
    return false;
  }
  int free = -1;
  for (int index = 0; index < keyWindowCount_; ++index) {
    if (keyWindows_[index].window == window) {
      ReportRefusal("TLoopFilters::AddKeys: the window has keys already", ERROR_ALREADY_EXISTS);
      return false;
    }
    if (free < 0 && !IsWindow(keyWindows_[index].window)) free = index;
  }
  if (free < 0) {
    if (keyWindowCount_ == MostKeyWindows) {
      ReportRefusal("TLoopFilters::AddKeys: MostKeyWindows windows have keys",
                    ERROR_NOT_ENOUGH_MEMORY);
      return false;
    }
    free = keyWindowCount_++;
  }
  keyWindows_[free] = KeyWindow{window, keys};
  return true;
}

bool TLoopFilters::RemoveKeys(HWND window) {
  for (int index = 0; index < keyWindowCount_; ++index) {
    if (keyWindows_[index].window != window) continue;
    keyWindows_[index] = keyWindows_[--keyWindowCount_];
    keyWindows_[keyWindowCount_] = KeyWindow{};
    return true;
  }
  return false;
}

bool TLoopFilters::Take(MSG& message) const {
  if (!message.hwnd) return false;
  if (IsKeyMessage(message.message)) {
    if (keys_ && IsWithin(message.hwnd, keyWindow_) && keys_->Translate(keyWindow_, message)) {
      return true;
    }
    // Only a press can match a key: the walk to the top is for presses.
    if (keyWindowCount_ != 0 &&
        (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)) {
      const HWND top = GetAncestor(message.hwnd, GA_ROOT);
      for (int index = 0; index < keyWindowCount_; ++index) {
        if (keyWindows_[index].window != top) continue;
        if (keyWindows_[index].keys->Translate(top, message)) return true;
        break;
      }
    }
  }
  return takeModeless_ && takeModeless_(*this, message);
}

// Beside the filters, away from the plain loop's object: see MessagePump.h.
int RunMessageLoopWith(const TLoopFilters& filters) {
  return PumpMessages(&filters, &TakeByFilters);
}

}  // namespace MenuDemo
