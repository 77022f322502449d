#include <MenuDemo/TAMainMenu.h>

namespace MenuDemo {

TAMainMenu::TAMainMenu(HWND window) : TMenuBase(window) {
  // Owned by this object until it is the window's menu, then by the window;
  // the destructor asks the window which it is while the window lives.
  Menu = CreateMenu();
}

TAMainMenu::~TAMainMenu() {
  if (IsWindow(Window)) {
    if (GetMenu(Window) != Menu) DestroyMenu(Menu);
  } else if (!GivenToWindow && Menu) {
    // Never the window's, so still ours.
    DestroyMenu(Menu);
  }
  // Given to a window that is gone: the platform destroyed the bar with it,
  // unless another menu had replaced it there, which nothing can tell now.
  // The handle may by then name another owner's menu, so it is left alone
  // whatever the platform says of it: a leak is the safe side.
}

bool TAMainMenu::AssignToWindow() {
  const bool assigned = SetMenu(Window, Menu) != 0;
  if (assigned) GivenToWindow = true;
  return assigned;
}

bool TAMainMenu::Reclaim() {
  if (!GivenToWindow || !Menu || !IsWindow(Window)) return false;
  if (GetMenu(Window) == Menu) return true;
  // The menu in its place is not the window's to destroy with it, nor this
  // object's: it only leaves the window.
  if (!SetMenu(Window, Menu)) return false;
  DrawMenuBar(Window);
  return true;
}

}  // namespace MenuDemo
