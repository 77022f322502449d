/// \file
/// Position and size of top-level windows, in screen coordinates. Each
/// operation returns the success of its one SetWindowPos call: false when
/// the platform refuses (a null or dead window among others). A shown
/// window is activated as any such call activates it; one not shown yet
/// is not, and waits for its showing to be activated.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// Moves the window's top left corner to x, y; its size stays.
bool MoveWindowTo(HWND window, int x, int y);
/// Gives the window an outer size of width by height; its place stays.
bool ResizeWindow(HWND window, int width, int height);
/// Centres the window on the primary screen (signed division, toward zero).
bool CenterWindow(HWND window);

/// The window's outer rectangle in screen coordinates; all zero when the
/// platform call fails.
RECT WindowBounds(HWND window);
/// The window's client rectangle (origin 0, 0); all zero when the platform
/// call fails.
RECT ClientBounds(HWND window);

}  // namespace MenuDemo
