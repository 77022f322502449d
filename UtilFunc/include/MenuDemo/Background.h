/// \file
/// Background fill for window objects and the colour they fill with.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// Fills the window's whole client rectangle with the colour on dc; always 1,
/// the WM_ERASEBKGND answer that says the background is erased, even where
/// the platform could not fill (a null or dead window or dc).
int PaintBackground(HWND window, COLORREF colour, HDC dc);

/// The current COLOR_BTNFACE, read at each call.
COLORREF ButtonFaceColor();

}  // namespace MenuDemo
