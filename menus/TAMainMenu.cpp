#include "TAMainMenu.h"

namespace MenuDemo {

TAMainMenu::TAMainMenu(HWND window) : TMenuBase(window) {
  // Owned by this object until it is the window's menu, then by the window;
  // the destructor asks the window which it is.
  Menu = CreateMenu();
}

TAMainMenu::~TAMainMenu() {
  if (IsWindow(Window)) {
    if (GetMenu(Window) != Menu) DestroyMenu(Menu);
  } else if (IsMenu(Menu)) {
    // The window is gone and cannot say whether the bar was its menu. If it
    // was, the platform destroyed it with the window and the handle is dead;
    // a live handle was never the window's and is still ours.
    DestroyMenu(Menu);
  }
}

bool TAMainMenu::AssignToWindow() {
  return SetMenu(Window, Menu) != 0;
}

}  // namespace MenuDemo
