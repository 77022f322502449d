#include "TAPIWindow3.h"

namespace MenuDemo {

namespace {
RECT WindowBounds(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return bounds;
}
}  // namespace

void TAPIWindow3::HandleMessage(MessageRecord& message) {
  MessageRecord copy = message;
  if (!HandleCommonMessage(copy)) {
    if (copy.Msg == WM_SETCURSOR) {
      // Over the client area whatever mouse message the high half names.
      if (LOWORD(copy.LParam) == HTCLIENT) {
        SetCursor(Cursor);
        copy.Result = 1;
      }
    } else {
      DispatchThroughTable(copy);
    }
  }
  message.Result = copy.Result;
}

int TAPIWindow3::WindowWidth() const {
  const RECT bounds = WindowBounds(Handle);
  return bounds.right - bounds.left + 1;
}

int TAPIWindow3::WindowHeight() const {
  const RECT bounds = WindowBounds(Handle);
  return bounds.bottom - bounds.top + 1;
}

}  // namespace MenuDemo
