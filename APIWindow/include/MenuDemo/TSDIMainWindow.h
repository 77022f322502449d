// The application's main window object: the arrow cursor, client size and
// centring on the screen.
#pragma once

#include <MenuDemo/TAPIWindow3.h>

namespace MenuDemo {

class TSDIMainWindow : public TAPIWindow3 {
 public:
  TSDIMainWindow(HWND parent, std::string_view title);

  bool CenterOnScreen();
  // One more than the client width and height in pixels.
  int ClientWidth() const;
  int ClientHeight() const;
  // Called in this order, SetClientWidth(w) then SetClientHeight(h) give a
  // client area of exactly w by h; SetClientWidth alone leaves it w - 1 wide.
  bool SetClientWidth(int width);
  bool SetClientHeight(int height);
};

}  // namespace MenuDemo
