#include <MenuDemo/Background.h>

namespace MenuDemo {

int PaintBackground(HWND window, COLORREF colour, HDC dc) {
  // The brush lives for this call only and is never selected into dc.
  HBRUSH brush = CreateSolidBrush(colour);
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  return 1;
}

COLORREF ButtonFaceColor() {
  return GetSysColor(COLOR_BTNFACE);
}

}  // namespace MenuDemo
