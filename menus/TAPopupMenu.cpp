#include <MenuDemo/TAPopupMenu.h>

#include <MenuDemo/LayerIds.h>
#include <MenuDemo/MenuItems.h>
#include <MenuDemo/Refusal.h>

namespace MenuDemo {

namespace {
// Levels of drop-downs a loop check follows at most; the platform's own
// menus nest far less.
constexpr int NestingChecked = 64;

// Whether target is menu or lies in one of its drop-downs, down to
// NestingChecked levels: a walk with a stack of its own, one level a slot.
bool Holds(HMENU menu, HMENU target) {
  struct Level {
    HMENU menu;
    int next;  // the position to look at next
  };
  Level levels[NestingChecked];
  int depth = 0;
  levels[0] = {menu, 0};
  if (menu == target) return true;
  while (depth >= 0) {
    Level& level = levels[depth];
    if (level.next >= GetMenuItemCount(level.menu)) {
      --depth;
      continue;
    }
    const HMENU inner = GetSubMenu(level.menu, level.next++);
    if (!inner) continue;
    if (inner == target) return true;
    if (depth + 1 < NestingChecked) levels[++depth] = {inner, 0};
  }
  return false;
}
}  // namespace

TAPopupMenu::TAPopupMenu(HWND window) : TMenuBase(window) {
  Menu = CreatePopupMenu();
}

TAPopupMenu::~TAPopupMenu() {
  if (!HostMenu) DestroyMenu(Menu);
}

bool TAPopupMenu::AddSeparator(UINT id) {
  if (IsLayerId(id)) return Refuse("AddSeparator", LayerIdRefusal);
  return AppendSeparatorItem(Menu, id);
}

bool TAPopupMenu::AddSeparator() {
  const UINT id = TakeLayerId();
  if (id == 0) return Refuse("AddSeparator", "the layer has no identifier left");
  return AppendSeparatorItem(Menu, id);
}

bool TAPopupMenu::AddRadioItem(const char* caption, UINT id) {
  if (IsLayerId(id)) return Refuse("AddRadioItem", LayerIdRefusal);
  return AppendRadioItem(Menu, caption, id);
}

bool TAPopupMenu::AddBitmapItem(HBITMAP bitmap, UINT id) {
  if (IsLayerId(id)) return Refuse("AddBitmapItem", LayerIdRefusal);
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

bool TAPopupMenu::InsertInto(TAPopupMenu& host, int before, const char* caption) {
  if (HostMenu) return false;
  // A menu inside itself would be destroyed by itself, and opened forever.
  if (&host == this || (Menu && Holds(Menu, host.Menu))) {
    return Refuse("InsertInto", "the host lies inside the drop-down");
  }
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

bool TAPopupMenu::IsEnabled(UINT id) {
  return IsItemEnabled(Menu, id);
}

bool TAPopupMenu::Enable(UINT id, bool enabled) {
  return SetItemEnabled(Menu, id, enabled);
}

}  // namespace MenuDemo
