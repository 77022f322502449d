/// \file
/// The window procedure of every window-object class and the binding of a
/// window to its object: the object is bound at the WM_NCCREATE of its own
/// CreateAndShow, once; creation messages at any other time change nothing.
/// The binding is published as the "OBJECT" property and in the window's
/// object slot, for other code to read; the layer itself finds each
/// message's object in its own index of the windows it bound, with no call
/// to the platform, and never follows the property or the slot, which any
/// process may write.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstdint>

namespace MenuDemo {

class TAPIWindow;

/// Name of the window property that holds a window's object.
extern const char ObjectProperty[];

/// The object slot: the first LONG_PTR of the extra window bytes, which a
/// class described by FillClassRecord reserves. ObjectWndProc writes it in
/// every window of a class whose procedure it is and whose extra window
/// bytes hold at least the slot, for other code to read; the rest of such
/// bytes is free for others.
constexpr int ObjectSlot = 0;
/// The extra window bytes the object slot takes.
constexpr int ObjectSlotBytes = static_cast<int>(sizeof(LONG_PTR));

/// The window procedure of every window-object class: binds the object
/// whose CreateAndShow creates the window at its WM_NCCREATE
/// (TAPIWindow::Handle), once, and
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
/// The object the layer bound to the window, from the calling thread's own
/// index: null before WM_NCCREATE, from the object's end on, for another
/// thread's window, and for every window the layer did not bind, whatever
/// its slot or "OBJECT" property holds.
TAPIWindow* BoundObject(HWND window);
/// How many windows are bound to an object now, in the whole process.
std::int32_t BoundWindowCount();

}  // namespace MenuDemo
