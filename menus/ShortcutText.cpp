/*
 * Rebuilds a string item's text in one stack buffer: the text is read, cut at its first tab, given
 * the key's name after a new tab, and written back as the last step, so each early return leaves
 * the item as it was.
 */
#include <MenuDemo/ShortcutText.h>

#include <MenuDemo/MenuItems.h>
#include <MenuDemo/TKeyTable.h>

namespace MenuDemo {

namespace {

constexpr UINT NotStringTypes = MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW;

}  // namespace

bool ShowShortcut(HMENU menu, UINT id, const TKeyTable& keys) {
  char text[MostShortcutItemText];
  MENUITEMINFOA record{};
  record.cbSize = ShortMenuItemInfoSize;
  record.fMask = MIIM_FTYPE | MIIM_STRING;
  record.dwTypeData = text;
  record.cch = sizeof text;
  if (!GetMenuItemInfoA(menu, id, FALSE, &record) || (record.fType & NotStringTypes)) return false;
  // The platform answers the whole text's length and cuts the text to fit.
  if (record.cch >= sizeof text) return false;
  int label = 0;
  while (text[label] && text[label] != '\t') ++label;
  text[label] = '\0';
  if (keys.HasKey(id)) {
    // A label of 253 bytes still leaves two after the tab, one character and the zero; 254 is
    // refused.
    if (label + 2 >= static_cast<int>(sizeof text)) return false;
    if (!keys.ShortcutText(id, text + label + 1, static_cast<int>(sizeof text) - label - 1))
      return false;
    // Until the tab replaces the zero at label, the buffer reads as the bare label.
    text[label] = '\t';
  }
  MENUITEMINFOA changed{};
  changed.cbSize = ShortMenuItemInfoSize;
  changed.fMask = MIIM_STRING;
  changed.dwTypeData = text;
  return SetMenuItemInfoA(menu, id, FALSE, &changed) != 0;
}

}  // namespace MenuDemo
