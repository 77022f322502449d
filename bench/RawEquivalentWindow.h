// MenuDemo's job done with raw API calls and nothing else: the same bar
// and drop-downs built at run time, the two bitmaps loaded and shown scaled
// to the DPI, a client area of 360 by 260 at 96 DPI scaled to the DPI and
// centred on the screen before the window shows, the system's rectangle
// and pictures for a new DPI taken, the same commands, the same keys (an
// accelerator table) and the same right-click menu. The yardstick that
// MenuDemo's start-up and size are held to.
#pragma once

#include <windows.h>

// Builds the menus and opens the window, shown with the process's start-up
// show command; null when no window came to exist.
HWND OpenRawEquivalentWindow();
// The thread's message loop, the window's keys first, to WM_QUIT; answers
// its code.
int RunRawEquivalentLoop(HWND window);
