/// \file
/// The application's main window object.
#pragma once

#include <MenuDemo/TAPIWindow3.h>

namespace MenuDemo {

/// The application's main window object: the arrow cursor, client size and
/// centring on the screen. Heap only, owned by its window once bound: a
/// program creates it with new, calls CreateAndShow and never deletes it.
class TSDIMainWindow : public TAPIWindow3 {
 public:
  // Setup, run once a window: one copy built for size, not one inlined into
  // each program's code built for speed.
  /// An unbound object with the arrow cursor; see TAPIWindow's constructor.
  [[gnu::noinline]] TSDIMainWindow(HWND parent, std::string_view title);

  /// Centres the window on the primary screen; false when the platform
  /// refuses (no window yet among others).
  bool CenterOnScreen();
  /// One more than the client width in pixels; 1 without a window.
  int ClientWidth() const;
  /// One more than the client height in pixels; 1 without a window.
  int ClientHeight() const;
  /// Resizes the window for a client area width wide, keeping its height;
  /// false when the platform refuses.
  /// Called in this order, SetClientWidth(w) then SetClientHeight(h) give a
  /// client area of exactly w by h; SetClientWidth alone leaves it w - 1 wide.
  bool SetClientWidth(int width);
  /// Resizes the window for a client area height high, keeping its width
  /// (see SetClientWidth); false when the platform refuses.
  bool SetClientHeight(int height);

  /// The client area's width and height in pixels, exactly (ClientWidth
  /// and ClientHeight count one more); 0 by 0 without a window.
  SIZE ClientSize() const;
  /// Resizes the window, keeping its top-left corner, for a client area of
  /// exactly width by height, whatever the frame and the menu bar take
  /// (a bar that wraps anew at the new width is measured again). True when
  /// the client area is that size; false when the platform refuses (no
  /// window) or gives another (below the window's smallest size), the
  /// window then as the platform left it. A negative size is refused
  /// (false, nothing changed, one line of debug output,
  /// ERROR_INVALID_PARAMETER).
  bool SetClientSize(int width, int height);
};

}  // namespace MenuDemo
