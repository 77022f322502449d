// A drop-down inside another one, in an object of its own: its loop check
// walks the host's drop-downs with GetSubMenu, which a program that never
// nests drop-downs then does not import.
#include <MenuDemo/TAPopupMenu.h>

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

bool TAPopupMenu::InsertInto(TAPopupMenu& host, int before, const char* caption) {
  if (HostMenu) return false;
  // A menu inside itself would be destroyed by itself, and opened forever.
  if (&host == this || (Menu && Holds(Menu, host.Menu))) {
    return Refuse("InsertInto", "the host lies inside the drop-down", ERROR_INVALID_PARAMETER);
  }
  return InsertIntoMenu(host.Menu, before, caption);
}

}  // namespace MenuDemo
