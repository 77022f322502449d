#include <MenuDemo/SubclassWndProc.h>

#include <MenuDemo/TMessageDispatcher.h>

namespace MenuDemo {

LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a Dispatcher (before the first object, or after finalisation)
  // there is no saved procedure to call.
  if (!Dispatcher || !Dispatcher->IsHooked(window)) return 0;
  const WNDPROC saved = Dispatcher->SavedProcOf(window);

  // Wine may hand out procedure handles rather than addresses, so the saved
  // procedure is only ever called through CallWindowProcA.
  const LRESULT savedResult = CallWindowProcA(saved, window, message, wParam, lParam);

  MessageRecord record{message, wParam, lParam, reinterpret_cast<LRESULT>(window)};
  // At the window's end the Dispatcher puts the saved procedure back.
  // Checked again: whatever the saved procedure ran may have ended the
  // Dispatcher. A window destroyed meanwhile is simply no longer listed.
  if (Dispatcher) Dispatcher->HandleMessage(record);
  return record.Result != 0 ? record.Result : savedResult;
}

}  // namespace MenuDemo
