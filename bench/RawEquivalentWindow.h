// MenuDemo's job done with raw API calls and nothing else: the same bar
// and drop-downs built at run time, the two bitmaps loaded, a 360 by 260
// client area centred on the screen before the window shows, and the same
// commands. The yardstick that MenuDemo's start-up and size are held to.
#pragma once

#include <windows.h>

// Builds the menus and opens the window, shown with the process's start-up
// show command; null when no window came to exist.
HWND OpenRawEquivalentWindow();
