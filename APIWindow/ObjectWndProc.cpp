#include "ObjectWndProc.h"

#include "TAPIWindow.h"

const char ObjectProperty[] = "OBJECT";

LRESULT CALLBACK ObjectWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // Other code may create a window of such a class without an object.
    if (auto* object = static_cast<TAPIWindow*>(creation->lpCreateParams)) {
      SetPropA(window, ObjectProperty, object);
      object->Handle = window;
    }
  }

  MessageRecord record{message, wParam, lParam, 0};
  auto* object = static_cast<TAPIWindow*>(GetPropA(window, ObjectProperty));

  if (message == WM_DESTROY) {
    if (object) {
      object->HandleMessage(record);
      // The object lives exactly as long as its window; the destructor
      // removes the property, so later messages find no object.
      delete object;
    }
    return 0;
  }

  if (object) {
    object->HandleMessage(record);
    if (message == WM_NCDESTROY) {
      // Still bound at the very end: the window went without WM_DESTROY,
      // as it does when OnCreate aborts creation with -1. The object must
      // not outlive its window.
      delete object;
    } else if (record.Result != 0) {
      return record.Result;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
