/// \file
/// Sizes given in units of 96 DPI, scaled to the DPI of the window they are
/// for. Stateless.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// The DPI at which sizes in the code are given, and the one that leaves
/// them as they are.
constexpr UINT DefaultDpi = USER_DEFAULT_SCREEN_DPI;

/// The lowest and the highest DPI the system lays windows out at: scale
/// factors from 100% to 500%.
constexpr UINT MinimumDpi = USER_DEFAULT_SCREEN_DPI;
/// See MinimumDpi.
constexpr UINT MaximumDpi = 480;

/// The window's DPI, within MinimumDpi to MaximumDpi. Systems without a
/// per-window DPI, or a null or dead window, give the screen's (its logical
/// pixels per inch); DefaultDpi when even that cannot be read. Never fails,
/// never 0.
UINT WindowDpi(HWND window);

/// A size (not negative) at 96 DPI scaled to dpi, to the nearest pixel;
/// unchanged at DefaultDpi.
int ScaleToDpi(int size, UINT dpi);

}  // namespace MenuDemo
