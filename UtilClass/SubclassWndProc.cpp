#include <MenuDemo/SubclassWndProc.h>

#include <MenuDemo/TMessageDispatcher.h>

namespace MenuDemo {

namespace {
// The layer's own procedure, whose address is the procedure itself: Wine
// hands out handles instead of addresses only for procedures of the other
// character set, which never compare equal to it.
WNDPROC directProcedure = nullptr;
}  // namespace

bool SetDirectProcedure(WNDPROC procedure) {
  directProcedure = procedure;
  return true;
}

LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a Dispatcher (before the first object, or after finalisation)
  // there is no saved procedure to call. One lookup answers both whether
  // the window is hooked and with what: a hooked window's saved procedure
  // is never null.
  WNDPROC saved = Dispatcher ? Dispatcher->SavedProcOf(window) : nullptr;
  if (!saved) return 0;

  if (Dispatcher->HasRoutesAhead()) {
    MessageRecord ahead{message, wParam, lParam, 0};
    if (Dispatcher->RouteAhead(window, ahead)) return ahead.Result;
    // A route may have ended the window, which then has no saved procedure.
    saved = Dispatcher ? Dispatcher->SavedProcOf(window) : nullptr;
    if (!saved) return 0;
  }

  // Any other saved procedure may be a procedure handle rather than an
  // address, so only CallWindowProcA may call it.
  const LRESULT savedResult = saved == directProcedure
                                  ? saved(window, message, wParam, lParam)
                                  : CallWindowProcA(saved, window, message, wParam, lParam);

  MessageRecord record{message, wParam, lParam, reinterpret_cast<LRESULT>(window)};
  // At the window's end the Dispatcher puts the saved procedure back.
  // Checked again: whatever the saved procedure ran may have ended the
  // Dispatcher. A window destroyed meanwhile is simply no longer listed.
  if (Dispatcher) Dispatcher->HandleMessage(record);
  return record.Result != 0 ? record.Result : savedResult;
}

}  // namespace MenuDemo
