/// \file
/// Where a context menu opens for a WM_CONTEXTMENU, from the mouse or from
/// the keyboard. Stateless.
#pragma once

#include <MenuDemo/Platform.h>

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

}  // namespace MenuDemo
