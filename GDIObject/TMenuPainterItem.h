// The record an item drawn by TMenuPainter names in its item data, private
// to the module.
#pragma once

#include <MenuDemo/TMenuPainter.h>

#include <oleacc.h>

namespace MenuDemo {

/// Longest label kept, in characters, its shortcut text included; a longer
/// one is cut there.
constexpr int MaxDrawnLabel = 256;

struct TMenuPainter::Item {
  // First: a screen reader finds the signature at the start of the item
  // data and reads the label through it.
  MSAAMENUINFO Msaa;
  Item* Next;
  HMENU Menu;  // the menu the item is in; not owned
  bool InBar;
  bool Separator;
  bool Radio;                    // its check mark is a bullet
  char AccessKey;                // lower case; 0 for none
  wchar_t Label[MaxDrawnLabel];  // as the item's string, '&' and the tab included
};

}  // namespace MenuDemo
