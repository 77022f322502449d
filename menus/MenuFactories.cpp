#include <MenuDemo/MenuFactories.h>

namespace MenuDemo {

TAMainMenu* NewMainMenu(HWND window) {
  return new TAMainMenu(window);
}

TAPopupMenu* NewPopupMenu(HWND window, UINT id) {
  TAPopupMenu* menu = new TAPopupMenu(window);
  menu->ItemId = id;
  return menu;
}

}  // namespace MenuDemo
