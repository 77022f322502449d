#include <MenuDemo/MenuItems.h>

#include <cstring>

namespace MenuDemo {

namespace {

MENUITEMINFOA ShortRecord(UINT mask) {
  MENUITEMINFOA record{};  // all of it zero, hbmpItem included
  record.cbSize = ShortMenuItemInfoSize;
  record.fMask = mask;
  return record;
}

// Only the exact value -1 appends; every other value is an identifier.
bool Insert(HMENU menu, int before, const MENUITEMINFOA& record) {
  if (before == AppendToMenu) {
    return InsertMenuItemA(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &record) != 0;
  }
  return InsertMenuItemA(menu, static_cast<UINT>(before), FALSE, &record) != 0;
}

// The platform copies the text during the call, so pointing at the
// caller's text is enough; the record never carries a null text pointer.
MENUITEMINFOA TextRecord(UINT mask, UINT type, const char* caption, UINT id) {
  MENUITEMINFOA record = ShortRecord(mask);
  record.fType = type;
  record.wID = id;
  const char* text = caption ? caption : "";
  record.dwTypeData = const_cast<char*>(text);
  record.cch = static_cast<UINT>(std::strlen(text));
  return record;
}

// With MIIM_TYPE and MFT_BITMAP the type data is the bitmap handle itself.
MENUITEMINFOA BitmapRecord(UINT mask, HBITMAP bitmap) {
  MENUITEMINFOA record = ShortRecord(mask);
  record.fType = MFT_BITMAP;
  record.dwTypeData = reinterpret_cast<LPSTR>(bitmap);
  return record;
}

}  // namespace

bool InsertSubmenuItem(HMENU menu, int before, const char* caption, HMENU submenu, UINT id) {
  MENUITEMINFOA record = TextRecord(MIIM_ID | MIIM_SUBMENU | MIIM_TYPE, MFT_STRING, caption, id);
  record.hSubMenu = submenu;
  return Insert(menu, before, record);
}

bool InsertStringItem(HMENU menu, int before, const char* caption, UINT id) {
  return Insert(menu, before, TextRecord(MIIM_ID | MIIM_TYPE, MFT_STRING, caption, id));
}

bool InsertSeparatorItem(HMENU menu, int before, UINT id) {
  MENUITEMINFOA record = ShortRecord(MIIM_ID | MIIM_TYPE);
  record.fType = MFT_SEPARATOR;
  record.wID = id;
  return Insert(menu, before, record);
}

bool InsertRadioItem(HMENU menu, int before, const char* caption, UINT id) {
  return Insert(menu, before, TextRecord(MIIM_ID | MIIM_TYPE, MFT_RADIOCHECK, caption, id));
}

bool InsertBitmapItem(HMENU menu, int before, HBITMAP bitmap, UINT id) {
  MENUITEMINFOA record = BitmapRecord(MIIM_ID | MIIM_TYPE, bitmap);
  record.wID = id;
  return Insert(menu, before, record);
}

bool SetItemBitmap(HMENU menu, UINT id, HBITMAP bitmap) {
  const MENUITEMINFOA record = BitmapRecord(MIIM_TYPE, bitmap);
  return SetMenuItemInfoA(menu, id, FALSE, &record) != 0;
}

bool AppendStringItem(HMENU menu, const char* caption, UINT id) {
  return InsertStringItem(menu, AppendToMenu, caption, id);
}

bool AppendSeparatorItem(HMENU menu, UINT id) {
  return InsertSeparatorItem(menu, AppendToMenu, id);
}

bool AppendRadioItem(HMENU menu, const char* caption, UINT id) {
  return InsertRadioItem(menu, AppendToMenu, caption, id);
}

bool AppendBitmapItem(HMENU menu, HBITMAP bitmap, UINT id) {
  return InsertBitmapItem(menu, AppendToMenu, bitmap, id);
}

UINT GetItemState(HMENU menu, UINT id) {
  MENUITEMINFOA record = ShortRecord(MIIM_STATE);
  // A failed read leaves fState at 0, which is the answer then.
  GetMenuItemInfoA(menu, id, FALSE, &record);
  return record.fState;
}

bool IsItemChecked(HMENU menu, UINT id) {
  return (GetItemState(menu, id) & MFS_CHECKED) != 0;
}

bool SetItemChecked(HMENU menu, UINT id, bool mark) {
  const UINT state = GetItemState(menu, id);
  MENUITEMINFOA record = ShortRecord(MIIM_STATE);
  record.fState = mark ? (state | MFS_CHECKED) : (state & ~static_cast<UINT>(MFS_CHECKED));
  return SetMenuItemInfoA(menu, id, FALSE, &record) != 0;
}

bool IsItemEnabled(HMENU menu, UINT id) {
  MENUITEMINFOA record = ShortRecord(MIIM_STATE);
  if (!GetMenuItemInfoA(menu, id, FALSE, &record)) return false;
  // MFS_DISABLED and MFS_GRAYED are one value: either bit greys the item.
  return (record.fState & MFS_DISABLED) == 0;
}

bool SetItemEnabled(HMENU menu, UINT id, bool enabled) {
  const UINT state = GetItemState(menu, id);
  MENUITEMINFOA record = ShortRecord(MIIM_STATE);
  record.fState = enabled ? (state & ~static_cast<UINT>(MFS_DISABLED)) : (state | MFS_DISABLED);
  return SetMenuItemInfoA(menu, id, FALSE, &record) != 0;
}

}  // namespace MenuDemo
