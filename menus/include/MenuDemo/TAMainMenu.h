// A window's menu bar.
#pragma once

#include <MenuDemo/TMenuBase.h>

namespace MenuDemo {

class TAMainMenu : public TMenuBase {
 public:
  explicit TAMainMenu(HWND window);
  // Destroys the bar unless the window owns it.
  ~TAMainMenu() override;

  // Makes the bar the window's menu, which then owns it.
  bool AssignToWindow();

  // Set once AssignToWindow has given the bar to the window. While the
  // window lives GetMenu tells whose the bar is; after it, only this does.
  bool GivenToWindow = false;
};

}  // namespace MenuDemo
