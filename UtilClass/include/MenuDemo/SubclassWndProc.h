// The window procedure of every hooked window: the saved procedure runs
// first and sees every message, then the Dispatcher may route it.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace MenuDemo
