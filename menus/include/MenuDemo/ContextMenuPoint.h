/// \file
/// Where a context menu opens for a WM_CONTEXTMENU, from the mouse or from
/// the keyboard, and the point a program gives for its focused control.
/// Stateless.
#pragma once

#include <MenuDemo/Platform.h>

#include <MenuDemo/THandler.h>

namespace MenuDemo {

/// The point, in screen coordinates, at which the context menu of `window`
/// opens for a WM_CONTEXTMENU whose lParam is `lParam`. From the mouse: its
/// point, brought onto the screens (any process can post the message with
/// any numbers). From the keyboard (Shift+F10, the menu key; lParam -1,-1):
/// under the caret of the focused window when that is `window` or lies
/// inside it, else at the top-left corner of that window's client area,
/// else at the top-left corner of `window`'s client area. False, with
/// `screen` unchanged, for a handle that is not a window of this thread.
bool ContextMenuPoint(HWND window, LPARAM lParam, POINT& screen);

/// A program's own point for the keyboard's context menu of a control (a
/// LISTBOX's selected row rather than its corner): it gets the focused
/// window and answers true with a point in that window's client
/// coordinates, false to leave the menu where ContextMenuPoint puts it.
/// Runs on the window's thread, before the menu opens.
using TMenuPoint = THandler<bool(HWND focus, POINT& client)>;

/// ContextMenuPoint, except that for the keyboard, when the focused window
/// is `window` or lies inside it, `point` is asked first, and its answer,
/// brought onto the screens, is the point. An empty `point` asks nothing.
bool ContextMenuPoint(HWND window, LPARAM lParam, POINT& screen, const TMenuPoint& point);

/// A TMenuPoint for list boxes: the bottom-left corner of a LISTBOX's
/// caret row (the selected row of a box of one selection), kept inside its
/// client area when the row is scrolled out of view, in the list box's
/// client coordinates. False, `client` unchanged, for a window that is not
/// a list box of this thread or has no rows.
bool SelectedRowPoint(HWND control, POINT& client);

}  // namespace MenuDemo
