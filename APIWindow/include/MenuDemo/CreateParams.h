/// \file
/// The twelve arguments of CreateWindowExA.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// The twelve arguments of CreateWindowExA, in its parameter order, as
/// TAPIWindow::FillCreateParams fills them and TAPIWindow::CreateAndShow
/// passes them.
struct CreateParams {
  DWORD ExStyle;  ///< extended window style
  /// The window object's class name (TAPIWindow::ClassName): its Title, or
  /// "MenuDemo:" followed by Title, valid as long as ClassName says.
  LPCSTR ClassName;
  LPCSTR WindowName;   ///< points into the window object's Title
  DWORD Style;         ///< window style
  int X;               ///< left edge, in the parent's or the screen's pixels
  int Y;               ///< top edge
  int Width;           ///< outer width in pixels
  int Height;          ///< outer height in pixels
  HWND WndParent;      ///< parent or owner window, or null
  HMENU WndMenu;       ///< menu bar, or a child window's identifier
  HINSTANCE Instance;  ///< module that registered the class
  LPVOID Param;        ///< the window object, bound at WM_NCCREATE; keep it so
};

#ifndef _WIN64
static_assert(sizeof(CreateParams) == 12 * 4, "one machine word per argument");
#endif

}  // namespace MenuDemo
