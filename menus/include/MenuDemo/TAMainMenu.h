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
  /// Puts the bar back where another menu, or none, has taken its place in
  /// the window (any process may call SetMenu on it or write its id); the
  /// window goes on owning it. True when the bar is the window's menu
  /// afterwards; false for a bar never given to the window, or when the
  /// platform refuses.
  bool Reclaim();

  /// Set once AssignToWindow has given the bar to the window. While the
  /// window lives GetMenu tells whose the bar is; after it, only this does.
  bool GivenToWindow = false;
};

}  // namespace MenuDemo
