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
  // The thread's own Dispatcher: the window's messages run on the window's
  // thread, and only that thread's Dispatcher lists it.
  TMessageDispatcher* const dispatcher = Dispatcher;
  WNDPROC saved = dispatcher ? dispatcher->SavedProcOf(window) : nullptr;
  if (!saved) return 0;

  if (dispatcher->HasRoutesAhead()) {
    MessageRecord ahead{message, wParam, lParam, 0};
    if (dispatcher->RouteAhead(window, ahead)) return ahead.Result;
    // A route may have ended the window, and with the thread's last one the
    // Dispatcher: the window then has no saved procedure.
    TMessageDispatcher* const after = Dispatcher;
    saved = after ? after->SavedProcOf(window) : nullptr;
    if (!saved) return 0;
  }

  // Any other saved procedure may be a procedure handle rather than an
  // address, so only CallWindowProcA may call it.
  const LRESULT savedResult = saved == directProcedure
                                  ? saved(window, message, wParam, lParam)
                                  : CallWindowProcA(saved, window, message, wParam, lParam);

  // At the window's end the Dispatcher puts the saved procedure back.
  // Checked again: whatever the saved procedure ran may have ended the
  // Dispatcher (the thread's last window went). A window destroyed
  // meanwhile is simply no longer listed.
  TMessageDispatcher* const now = Dispatcher;
  if (!now) return savedResult;
  MessageRecord record{message, wParam, lParam, reinterpret_cast<LRESULT>(window)};
  now->HandleMessage(record);
  return record.Result != 0 ? record.Result : savedResult;
}

}  // namespace MenuDemo
