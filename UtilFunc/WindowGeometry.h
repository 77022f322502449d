// Position and size of top-level windows, in screen coordinates. Each
// returns the success of its one SetWindowPos call.
#pragma once

#include <windows.h>

namespace MenuDemo {

bool MoveWindowTo(HWND window, int x, int y);
bool ResizeWindow(HWND window, int width, int height);
// Centres the window on the primary screen (signed division, toward zero).
bool CenterWindow(HWND window);

}  // namespace MenuDemo
