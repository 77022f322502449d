/// \file
/// A window's menu bar.
#pragma once

#include <MenuDemo/TMenuBase.h>

namespace MenuDemo {

/// A window's menu bar. Made with new (NewMainMenu); the Dispatcher deletes
/// it at its window's WM_DESTROY.
class TAMainMenu : public TMenuBase {
 public:
  /// A new, empty bar for window, not yet the window's; Menu is null when
  /// the platform has no menu to give.
  explicit TAMainMenu(HWND window);
  /// Destroys the bar unless the window owns it.
  ~TAMainMenu() override;

  /// Makes the bar the window's menu, which then owns it; false when the
  /// platform refuses, and the bar then stays this object's.
  bool AssignToWindow();

  /// Set once AssignToWindow has given the bar to the window. While the
  /// window lives GetMenu tells whose the bar is; after it, only this does.
  bool GivenToWindow = false;
};

}  // namespace MenuDemo
