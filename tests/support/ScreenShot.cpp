/*
 * Copies a rectangle of the screen into a 32-bit bitmap and keeps its pixels as COLORREF values,
 * which At and Contains then search without touching the screen again. An empty or inverted
 * rectangle leaves pixels empty.
 */
#include "ScreenShot.h"

ScreenShot::ScreenShot(const RECT& area) : rect(area) {
  GdiFlush();
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  // Finishes the batched BitBlt before the bitmap's memory is read directly.
  GdiFlush();
  const auto* values = static_cast<const DWORD*>(bits);
  for (int at = 0; values && at < width * height; ++at) {
    const DWORD value = values[at];
    // The bitmap stores red in the high colour byte, COLORREF in the low one: 0x00123456 becomes
    // 0x00563412.
    pixels.push_back(RGB((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff));
  }
  // The bitmap must be out of the DC before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

COLORREF ScreenShot::At(int x, int y) const {
  const size_t width = static_cast<size_t>(rect.right - rect.left);
  // With left 10, top 20 and width 100, the point (13, 22) is index 2 * 100 + 3 = 203. An index
  // past the end throws std::out_of_range.
  return pixels.at(static_cast<size_t>(y - rect.top) * width + static_cast<size_t>(x - rect.left));
}

bool ScreenShot::Contains(COLORREF colour) const {
  for (const COLORREF pixel : pixels) {
    if (pixel == colour) return true;
  }
  return false;
}

std::string Hex(COLORREF colour) {
  char text[16];
  wsprintfA(text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}
