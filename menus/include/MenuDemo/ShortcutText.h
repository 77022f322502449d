/// \file
/// The keys of a command shown in its menu item, taken from the key table
/// that sends it, so the label and the keys cannot disagree. Works on any
/// menu handle, a menu object's Menu among them. Stateless.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

class TKeyTable;

/// The longest item text, in bytes with the terminating zero, that
/// ShowShortcut reads and writes.
constexpr int MostShortcutItemText = 256;

/// Makes the text of the string item of command `id` in `menu` its label,
/// a tab and the first key of `id` in `keys` as the system names it
/// ("Save\tCtrl+S"). A shortcut the item showed already is replaced, and
/// one the command no longer has is taken away. False, and the item
/// unchanged, when there is no such string item or its new text would be
/// longer than MostShortcutItemText.
bool ShowShortcut(HMENU menu, UINT id, const TKeyTable& keys);

}  // namespace MenuDemo
