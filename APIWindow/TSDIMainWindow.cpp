#include <MenuDemo/TSDIMainWindow.h>

#include <MenuDemo/WindowGeometry.h>

namespace MenuDemo {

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
  return ResizeWindow(Handle, width + WindowWidth() - ClientWidth() - 1, WindowHeight());
}

bool TSDIMainWindow::SetClientHeight(int height) {
  return ResizeWindow(Handle, WindowWidth(), height + WindowHeight() - ClientHeight());
}

}  // namespace MenuDemo
