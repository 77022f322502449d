// A window's menu bar.
#pragma once

#include "TMenuBase.h"

namespace MenuDemo {

class TAMainMenu : public TMenuBase {
 public:
  explicit TAMainMenu(HWND window);
  // Destroys the bar unless the window owns it.
  ~TAMainMenu() override;

  // Makes the bar the window's menu, which then owns it.
  bool AssignToWindow();
};

}  // namespace MenuDemo
