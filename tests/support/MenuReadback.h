// Menu state read back from the platform, never from the menu objects.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Text of the item at a position (GetMenuStringA, by position).
std::string ItemText(HMENU menu, int position);
// Texts of all items, in order.
std::vector<std::string> ItemTexts(HMENU menu);

// Identifiers of all items, in order.
std::vector<UINT> ItemIds(HMENU menu);

// fState of the item with the identifier; a failed read is a test failure.
UINT StateOf(HMENU menu, UINT id);

// fType, fState, wID and hSubMenu of the item at a position.
struct ItemReadback {
  bool ok;
  UINT type;
  UINT state;
  UINT id;
  HMENU submenu;
};
ItemReadback ReadItem(HMENU menu, int position);
