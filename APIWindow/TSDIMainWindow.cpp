#include <MenuDemo/TSDIMainWindow.h>

#include <MenuDemo/ObjectStorage.h>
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

SIZE TSDIMainWindow::ClientSize() const {
  const RECT client = ClientBounds(Handle);
  return SIZE{client.right, client.bottom};
}

bool TSDIMainWindow::SetClientSize(int width, int height) {
  if (width < 0 || height < 0) {
    ReportRefusal("TSDIMainWindow::SetClientSize: a negative size", ERROR_INVALID_PARAMETER);
    return false;
  }
  // The frame's share of the window stays as the width changes; the menu
  // bar's may not, as it wraps anew, so the height is measured again.
  for (int pass = 0; pass < 2; ++pass) {
    const SIZE client = ClientSize();
    if (client.cx == width && client.cy == height) return true;
    const RECT bounds = WindowBounds(Handle);
    if (!ResizeWindow(Handle, bounds.right - bounds.left + width - client.cx,
                      bounds.bottom - bounds.top + height - client.cy)) {
      return false;
    }
  }
  const SIZE client = ClientSize();
  return client.cx == width && client.cy == height;
}

}  // namespace MenuDemo
