// The twelve arguments of CreateWindowExA, in its parameter order.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

struct CreateParams {
  DWORD ExStyle;
  LPCSTR ClassName;   // points into the window object's Title
  LPCSTR WindowName;  // points into the window object's Title
  DWORD Style;
  int X;
  int Y;
  int Width;
  int Height;
  HWND WndParent;
  HMENU WndMenu;
  HINSTANCE Instance;
  LPVOID Param;  // the window object, bound at WM_NCCREATE
};

#ifndef _WIN64
static_assert(sizeof(CreateParams) == 12 * 4, "one machine word per argument");
#endif

}  // namespace MenuDemo
