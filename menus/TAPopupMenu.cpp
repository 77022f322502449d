#include <MenuDemo/TAPopupMenu.h>

#include <MenuDemo/MenuItems.h>

namespace MenuDemo {

TAPopupMenu::TAPopupMenu(HWND window) : TMenuBase(window) {
  Menu = CreatePopupMenu();
}

TAPopupMenu::~TAPopupMenu() {
  if (!HostMenu) DestroyMenu(Menu);
}

bool TAPopupMenu::AddSeparator(UINT id) {
  return AppendSeparatorItem(Menu, id);
}

bool TAPopupMenu::AddRadioItem(const char* caption, UINT id) {
  return AppendRadioItem(Menu, caption, id);
}

bool TAPopupMenu::AddBitmapItem(HBITMAP bitmap, UINT id) {
  return AppendBitmapItem(Menu, bitmap, id);
}

bool TAPopupMenu::SetBitmap(UINT id, HBITMAP bitmap) {
  return SetItemBitmap(Menu, id, bitmap);
}

bool TAPopupMenu::InsertInto(TAMainMenu& host, int before, const char* caption) {
  if (HostMenu) return false;
  const bool inserted = InsertSubmenuItem(host.Menu, before, caption, Menu, ItemId);
  DrawMenuBar(Window);
  if (inserted) HostMenu = host.Menu;
  return inserted;
}

bool TAPopupMenu::RemoveFromHost() {
  if (!HostMenu) return false;
  // RemoveMenu, unlike DeleteMenu, leaves the drop-down alive.
  const bool removed = RemoveMenu(HostMenu, ItemId, MF_BYCOMMAND) != 0;
  DrawMenuBar(Window);
  if (removed) HostMenu = nullptr;
  return removed;
}

bool TAPopupMenu::CheckRadio(UINT first, UINT last, UINT id) {
  return CheckMenuRadioItem(Menu, first, last, id, MF_BYCOMMAND) != 0;
}

bool TAPopupMenu::IsChecked(UINT id) {
  return IsItemChecked(Menu, id);
}

bool TAPopupMenu::SetChecked(UINT id, bool mark) {
  return SetItemChecked(Menu, id, mark);
}

}  // namespace MenuDemo
