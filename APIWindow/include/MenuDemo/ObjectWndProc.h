/// \file
/// The window procedure of every window-object class and the binding of a
/// window to its object. The binding is published as the "OBJECT" property;
/// the per-message lookup reads the window's own object slot instead, which
/// costs no round trip to the window manager's server, and falls back to
/// the property for windows whose class lacks the slot.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

class TAPIWindow;

/// Name of the window property that holds a window's object.
extern const char ObjectProperty[];

/// The object slot: the first LONG_PTR of the extra window bytes, which a
/// class described by FillClassRecord reserves. ObjectWndProc uses it in
/// every window of a class whose procedure it is and whose extra window
/// bytes hold at least the slot; the rest of such bytes is free for others.
constexpr int ObjectSlot = 0;
/// The extra window bytes the object slot takes.
constexpr int ObjectSlotBytes = static_cast<int>(sizeof(LONG_PTR));

/// The window procedure of every window-object class: binds the object
/// passed as the creation parameter at WM_NCCREATE (TAPIWindow::Handle) and
/// hands it every message through TAPIWindow::HandleMessage. The object's
/// nonzero Result is the answer; a Result of 0 lets DefWindowProcA answer
/// instead (see MessageRecord). WM_DESTROY is answered 0 and never passed
/// on. At WM_DESTROY, or at WM_NCDESTROY when the window ends without
/// WM_DESTROY, the object gets the message and is then deleted: the window
/// owns its object. A forged end message, sent from another thread or
/// process to a window that lives on, reaches neither the object nor
/// DefWindowProcA. A window of such a class created without an object gets
/// DefWindowProcA alone.
LRESULT CALLBACK ObjectWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Whether the window's class reserves the object slot, read from the class.
bool HasObjectSlot(HWND window);
/// The object bound to the window: from the slot where the window has one,
/// else from "OBJECT". Null before WM_NCCREATE and from the destructor on,
/// and for a window that has no object.
TAPIWindow* BoundObject(HWND window);

}  // namespace MenuDemo
