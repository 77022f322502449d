#include <MenuDemo/MenuFactories.h>

#include <MenuDemo/LayerIds.h>

namespace MenuDemo {

TAMainMenu* NewMainMenu(HWND window) {
  return new TAMainMenu(window);
}

// One copy for all of a program's drop-downs: a program makes each once,
// and a copy of the construction inlined at every call would cost more
// than the call.
[[gnu::noinline]] TAPopupMenu* NewPopupMenu(HWND window, UINT id) {
  TAPopupMenu* menu = new TAPopupMenu(window);
  menu->ItemId = id;
  return menu;
}

TAPopupMenu* NewPopupMenu(HWND window) {
  return NewPopupMenu(window, TakeLayerId());
}

}  // namespace MenuDemo
