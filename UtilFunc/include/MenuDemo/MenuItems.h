// Item primitives on bare menu handles. They fill the item record
// themselves, so callers never see MENUITEMINFOA. Stateless.
//
// `before` is -1 for "after the last item"; any other value is the command
// identifier of the item the new one goes in front of. Captions stay the
// caller's: the platform copies them during the call.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstddef>

namespace MenuDemo {

// The short item record: everything before hbmpItem. The platform then
// never reads hbmpItem.
constexpr UINT ShortMenuItemInfoSize = offsetof(MENUITEMINFOA, hbmpItem);
#ifdef _WIN64
static_assert(ShortMenuItemInfoSize == 72, "the short MENUITEMINFOA is 72 bytes on 64-bit");
#else
static_assert(ShortMenuItemInfoSize == 44, "the short MENUITEMINFOA is 44 bytes on 32-bit");
#endif

// Marks "append" in the `before` argument.
constexpr int AppendToMenu = -1;

// Once inserted, submenu belongs to menu: the platform destroys it with menu.
bool InsertSubmenuItem(HMENU menu, int before, const char* caption, HMENU submenu, UINT id);
bool InsertStringItem(HMENU menu, int before, const char* caption, UINT id);
bool InsertSeparatorItem(HMENU menu, int before, UINT id);
bool InsertRadioItem(HMENU menu, int before, const char* caption, UINT id);
// The item only refers to bitmap; the caller keeps it alive.
bool InsertBitmapItem(HMENU menu, int before, HBITMAP bitmap, UINT id);

bool AppendStringItem(HMENU menu, const char* caption, UINT id);
bool AppendSeparatorItem(HMENU menu, UINT id);
bool AppendRadioItem(HMENU menu, const char* caption, UINT id);
bool AppendBitmapItem(HMENU menu, HBITMAP bitmap, UINT id);

// Points the bitmap item found by command identifier at another bitmap.
// The item only refers to it; the old one is the caller's to release.
bool SetItemBitmap(HMENU menu, UINT id, HBITMAP bitmap);

// The item's fState, found by command identifier; 0 when it cannot be read.
UINT GetItemState(HMENU menu, UINT id);
bool IsItemChecked(HMENU menu, UINT id);
// Sets or clears MFS_CHECKED only; every other state bit is kept.
bool SetItemChecked(HMENU menu, UINT id, bool mark);

}  // namespace MenuDemo
