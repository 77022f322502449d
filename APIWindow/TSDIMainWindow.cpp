#include <MenuDemo/TSDIMainWindow.h>

#include <MenuDemo/WindowGeometry.h>

namespace MenuDemo {

namespace {
// The window's size as WindowWidth and WindowHeight count it, plus the
// amounts: one reading of the window's bounds for both sides.
bool ResizeBy(HWND window, int moreWidth, int moreHeight) {
  const RECT bounds = WindowBounds(window);
  return ResizeWindow(window, bounds.right - bounds.left + 1 + moreWidth,
                      bounds.bottom - bounds.top + 1 + moreHeight);
}
}  // namespace

TSDIMainWindow::TSDIMainWindow(HWND parent, std::string_view title) : TAPIWindow3(parent, title) {
  Cursor = LoadCursorA(nullptr, IDC_ARROW);
}

bool TSDIMainWindow::CenterOnScreen() {
  return CenterWindow(Handle);
}

int TSDIMainWindow::ClientWidth() const {
  return ClientBounds(Handle).right + 1;
}

int TSDIMainWindow::ClientHeight() const {
  return ClientBounds(Handle).bottom + 1;
}

// The two formulas differ on purpose: the width one ends in - 1 and the
// height one does not, and only the pair, in this order, is exact.
bool TSDIMainWindow::SetClientWidth(int width) {
  return ResizeBy(Handle, width - ClientWidth() - 1, 0);
}

bool TSDIMainWindow::SetClientHeight(int height) {
  return ResizeBy(Handle, 0, height - ClientHeight());
}

}  // namespace MenuDemo
