// The window procedure of every hooked window: the saved procedure runs
// first and sees every message, then the Dispatcher may route it.
#pragma once

#include <windows.h>

namespace MenuDemo {

LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Names one window procedure of this program that SubclassWndProc calls
/// directly wherever it is a hooked window's saved procedure; every other
/// saved procedure is called through CallWindowProcA. Set once, at start-up,
/// by the layer that owns the procedure (the window objects' ObjectWndProc);
/// a later call replaces it, null names none. Answers true, so that a
/// static initialiser can make the call.
bool SetDirectProcedure(WNDPROC procedure);

}  // namespace MenuDemo
