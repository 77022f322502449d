#include "ObjectWndProc.h"

#include "TAPIWindow.h"

namespace MenuDemo {

const char ObjectProperty[] = "OBJECT";

LRESULT CALLBACK ObjectWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // Other code may create a window of such a class without an object.
    if (auto* object = static_cast<TAPIWindow*>(creation->lpCreateParams)) {
      // Without the property no later message would find the object: the
      // window would live on unbound and the object belong to no one. The
      // creation fails instead, before binding, so the object stays its
      // caller's.
      if (!SetPropA(window, ObjectProperty, object)) return FALSE;
      object->Handle = window;
    }
  }

  MessageRecord record{message, wParam, lParam, 0};
  auto* object = static_cast<TAPIWindow*>(GetPropA(window, ObjectProperty));

  if (object) {
    object->HandleMessage(record);
    if (WindowEnds(message)) {
      // The object lives exactly as long as its window; the destructor
      // removes the property, so later messages find no object.
      delete object;
      object = nullptr;
    }
  }
  // WM_DESTROY is answered here, bound or not, and never passed on.
  if (message == WM_DESTROY) return 0;
  if (object && record.Result != 0) return record.Result;
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace MenuDemo
