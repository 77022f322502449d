// Pixels read back from the screen DC (GetDC(nullptr) and BitBlt), where
// every window shows what it drew, its menu bar and drop-downs included
// (PrintWindow never holds the bar).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ScreenShot {
  // The rectangle of the screen, read now.
  explicit ScreenShot(const RECT& area);
  // The pixel at a point of the screen inside the rectangle.
  COLORREF At(int x, int y) const;
  bool Contains(COLORREF colour) const;

  RECT rect{};
  std::vector<COLORREF> pixels;  // row by row, from the top
};

// A colour as #rrggbb, for a failure.
std::string Hex(COLORREF colour);
