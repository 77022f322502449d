#include <MenuDemo/ObjectWndProc.h>

#include <MenuDemo/SubclassWndProc.h>
#include <MenuDemo/TAPIWindow.h>

namespace MenuDemo {

const char ObjectProperty[] = "OBJECT";

bool HasObjectSlot(HWND window) {
  return GetClassLongPtrA(window, GCL_CBWNDEXTRA) >= static_cast<ULONG_PTR>(ObjectSlotBytes);
}

TAPIWindow* BoundObject(HWND window) {
  // A bound window with the slot always has the object there; the platform
  // answers 0 both for an empty slot and for a window without one.
  if (const LONG_PTR slot = GetWindowLongPtrA(window, ObjectSlot)) {
    return reinterpret_cast<TAPIWindow*>(slot);
  }
  if (HasObjectSlot(window)) return nullptr;
  return static_cast<TAPIWindow*>(GetPropA(window, ObjectProperty));
}

LRESULT CALLBACK ObjectWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // Other code may create a window of such a class without an object.
    if (auto* object = static_cast<TAPIWindow*>(creation->lpCreateParams)) {
      bool stored = SetPropA(window, ObjectProperty, object) != 0;
      if (HasObjectSlot(window)) {
        // The slot held 0, so only the error tells a failed store.
        SetLastError(ERROR_SUCCESS);
        stored = SetWindowLongPtrA(window, ObjectSlot, reinterpret_cast<LONG_PTR>(object)) != 0 ||
                 GetLastError() == ERROR_SUCCESS;
      }
      // Where the object could not be stored no later message would find
      // it: the window would live on unbound and the object belong to no
      // one. The creation fails instead, before binding, so the object
      // stays its caller's.
      if (!stored) return FALSE;
      object->Handle = window;
    }
  }

  // A forged end message reaches neither the object nor DefWindowProcA,
  // whose WM_NCDESTROY would free what the live window still uses.
  const bool ends = IsEndMessage(message);
  if (ends && !WindowEnds(window, message)) return 0;

  MessageRecord record{message, wParam, lParam, 0};
  TAPIWindow* object = BoundObject(window);

  if (object) {
    if (message == WM_NCDESTROY) {
      // Still bound at WM_NCDESTROY: the window ends without WM_DESTROY
      // (Wine's aborted creation does). The object gets it first, so that
      // OnDestroy, where the application ends its loop, always runs.
      MessageRecord destroy{WM_DESTROY, 0, 0, 0};
      object->HandleMessage(destroy);
    }
    object->HandleMessage(record);
    if (ends) {
      // The object lives exactly as long as its window; the destructor
      // clears the slot and removes the property, so later messages find
      // no object.
      delete object;
      object = nullptr;
    }
  }
  // WM_DESTROY is answered here, bound or not, and never passed on.
  if (message == WM_DESTROY) return 0;
  if (object && record.Result != 0) return record.Result;
  return DefWindowProcA(window, message, wParam, lParam);
}

// A hooked window object's saved procedure is called directly.
const bool objectWndProcCalledDirectly = SetDirectProcedure(&ObjectWndProc);

}  // namespace MenuDemo
