/*
 * Offers a window's message to the key table first, if it is a key message, and then to the
 * modeless windows; one that either takes is not dispatched. RunMessageLoopWith passes the filters
 * through PumpMessages, which calls back into Take.
 */
#include <MenuDemo/TLoopFilters.h>

#include <MenuDemo/MessageLoop.h>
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

bool TLoopFilters::Take(MSG& message) const {
  if (!message.hwnd) return false;
  if (keys_ && IsKeyMessage(message.message) && IsWithin(message.hwnd, keyWindow_) &&
      keys_->Translate(keyWindow_, message)) {
    return true;
  }
  return takeModeless_ && takeModeless_(*this, message);
}

// Beside the filters, away from the plain loop's object: see MessagePump.h.
int RunMessageLoopWith(const TLoopFilters& filters) {
  return PumpMessages(&filters, &TakeByFilters);
}

}  // namespace MenuDemo
