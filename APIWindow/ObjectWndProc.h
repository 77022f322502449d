// The window procedure of every window-object class: binds the object at
// WM_NCCREATE through the "OBJECT" property and hands it every message.
#pragma once

#include <windows.h>

namespace MenuDemo {

// Name of the window property that holds a window's object.
extern const char ObjectProperty[];

LRESULT CALLBACK ObjectWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace MenuDemo
