#include <MenuDemo/WindowGeometry.h>

namespace MenuDemo {

namespace {

// A window not yet shown is not activated by a move or a resize: its
// showing activates it anyway, and Wine would otherwise activate the hidden
// window (the thread's first activation, with its input-method set-up, a
// large part of a program's way to its first window) and so bring it to the
// front, which a move or resize without change of Z order never does.
UINT ActivationFlags(HWND window) {
  return IsWindowVisible(window) ? 0 : SWP_NOACTIVATE;
}

}  // namespace

bool MoveWindowTo(HWND window, int x, int y) {
  return SetWindowPos(window, nullptr, x, y, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | ActivationFlags(window)) != 0;
}

bool ResizeWindow(HWND window, int width, int height) {
  return SetWindowPos(window, nullptr, 0, 0, width, height,
                      SWP_NOMOVE | SWP_NOZORDER | ActivationFlags(window)) != 0;
}

RECT WindowBounds(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return bounds;
}

RECT ClientBounds(HWND window) {
  RECT bounds{};
  GetClientRect(window, &bounds);
  return bounds;
}

bool CenterWindow(HWND window) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const RECT bounds = WindowBounds(window);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  return MoveWindowTo(window, (screenWidth - width) / 2, (screenHeight - height) / 2);
}

}  // namespace MenuDemo
