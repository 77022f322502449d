/// \file
/// Item primitives on bare menu handles. They fill the item record
/// themselves, so callers never see MENUITEMINFOA. Stateless.
///
/// `before` is -1 (AppendToMenu) for "after the last item"; any other value
/// is the command identifier of the item the new one goes in front of.
/// Captions stay the caller's: the platform copies them during the call; a
/// null caption counts as empty. Every function that returns bool answers
/// false when the platform refuses (a null or destroyed menu, no item of
/// that identifier), and the menu is then unchanged.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstddef>

namespace MenuDemo {

/// The short item record: everything before hbmpItem. The platform then
/// never reads hbmpItem.
constexpr UINT ShortMenuItemInfoSize = offsetof(MENUITEMINFOA, hbmpItem);
#ifdef _WIN64
static_assert(ShortMenuItemInfoSize == 72, "the short MENUITEMINFOA is 72 bytes on 64-bit");
#else
static_assert(ShortMenuItemInfoSize == 44, "the short MENUITEMINFOA is 44 bytes on 32-bit");
#endif

/// Marks "append" in the `before` argument.
constexpr int AppendToMenu = -1;

/// Inserts an item that opens submenu. Once inserted, submenu belongs to
/// menu: the platform destroys it with menu. On false it stays the caller's.
bool InsertSubmenuItem(HMENU menu, int before, const char* caption, HMENU submenu, UINT id);
/// Inserts a string command item.
bool InsertStringItem(HMENU menu, int before, const char* caption, UINT id);
/// Inserts a separator that carries the identifier id.
bool InsertSeparatorItem(HMENU menu, int before, UINT id);
/// Inserts a string item whose check mark is drawn as a radio bullet.
bool InsertRadioItem(HMENU menu, int before, const char* caption, UINT id);
/// Inserts an item that shows bitmap. The item only refers to bitmap; the
/// caller keeps it alive while the item shows it and releases it after.
bool InsertBitmapItem(HMENU menu, int before, HBITMAP bitmap, UINT id);

/// InsertStringItem after the last item.
bool AppendStringItem(HMENU menu, const char* caption, UINT id);
/// InsertSeparatorItem after the last item.
bool AppendSeparatorItem(HMENU menu, UINT id);
/// InsertRadioItem after the last item.
bool AppendRadioItem(HMENU menu, const char* caption, UINT id);
/// InsertBitmapItem after the last item; bitmap stays the caller's.
bool AppendBitmapItem(HMENU menu, HBITMAP bitmap, UINT id);

/// Points the bitmap item found by command identifier at another bitmap.
/// The item only refers to it; the old one is the caller's to release.
bool SetItemBitmap(HMENU menu, UINT id, HBITMAP bitmap);

/// The item's fState, found by command identifier; 0 when it cannot be read.
UINT GetItemState(HMENU menu, UINT id);
/// Whether the item found by command identifier carries MFS_CHECKED; false
/// when it cannot be read.
bool IsItemChecked(HMENU menu, UINT id);
/// Sets or clears MFS_CHECKED only; every other state bit is kept.
bool SetItemChecked(HMENU menu, UINT id, bool mark);
/// Whether the item found by command identifier is neither greyed nor
/// disabled; false when it cannot be read.
bool IsItemEnabled(HMENU menu, UINT id);
/// Enables the item, or greys it (MFS_DISABLED, which is MFS_GRAYED); every
/// other state bit is kept.
bool SetItemEnabled(HMENU menu, UINT id, bool enabled);

}  // namespace MenuDemo
