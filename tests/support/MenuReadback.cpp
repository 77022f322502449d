/*
 * Reads a menu's items through the Win32 menu calls and hands them back as plain values. The two
 * list functions ask for the item count and then go position by position, one through ItemText,
 * the other through ReadItem.
 */
#include "MenuReadback.h"

#include <gtest/gtest.h>

std::string ItemText(HMENU menu, int position) {
  // Holds 255 characters and the terminator; a longer item text comes back cut.
  char text[256] = {};
  const int length =
      GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return std::string(text, length > 0 ? length : 0);
}

std::vector<std::string> ItemTexts(HMENU menu) {
  std::vector<std::string> texts;
  const int count = GetMenuItemCount(menu);
  // GetMenuItemCount answers -1 for a bad handle, which reserve would take as a huge size.
  texts.reserve(count > 0 ? count : 0);
  for (int position = 0; position < count; ++position) texts.push_back(ItemText(menu, position));
  return texts;
}

ItemReadback ReadItem(HMENU menu, int position) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
  const bool ok = GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info) != 0;
  return {ok, info.fType, info.fState, info.wID, info.hSubMenu};
}

std::vector<UINT> ItemIds(HMENU menu) {
  std::vector<UINT> ids;
  const int count = GetMenuItemCount(menu);
  ids.reserve(count > 0 ? count : 0);
  for (int position = 0; position < count; ++position) ids.push_back(ReadItem(menu, position).id);
  return ids;
}

UINT StateOf(HMENU menu, UINT id) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  EXPECT_TRUE(GetMenuItemInfoA(menu, id, FALSE, &info)) << "item " << id;
  return info.fState;
}
