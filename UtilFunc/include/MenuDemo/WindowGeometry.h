// Position and size of top-level windows, in screen coordinates. Each
// operation returns the success of its one SetWindowPos call.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

bool MoveWindowTo(HWND window, int x, int y);
bool ResizeWindow(HWND window, int width, int height);
// Centres the window on the primary screen (signed division, toward zero).
bool CenterWindow(HWND window);

// The window's outer rectangle in screen coordinates, and its client
// rectangle (origin 0, 0); all zero when the platform call fails.
RECT WindowBounds(HWND window);
RECT ClientBounds(HWND window);

}  // namespace MenuDemo
