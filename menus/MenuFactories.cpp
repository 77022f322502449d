#include <MenuDemo/MenuFactories.h>

#include <MenuDemo/LayerIds.h>

namespace MenuDemo {

TAMainMenu* NewMainMenu(HWND window) {
  return new TAMainMenu(window);
}

TAPopupMenu* NewPopupMenu(HWND window, UINT id) {
  TAPopupMenu* menu = new TAPopupMenu(window);
  menu->ItemId = id;
  return menu;
}

TAPopupMenu* NewPopupMenu(HWND window) {
  return NewPopupMenu(window, TakeLayerId());
}

}  // namespace MenuDemo
