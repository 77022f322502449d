/// \file
/// Construction of the two concrete menu objects. The window's WM_DESTROY
/// destroys them; callers keep the references but never delete them.
#pragma once

#include <MenuDemo/TAMainMenu.h>
#include <MenuDemo/TAPopupMenu.h>

namespace MenuDemo {

/// A new menu bar object for window, on the heap; its window's WM_DESTROY
/// deletes it. Never null; its Menu is null when the platform had no menu
/// to give.
TAMainMenu* NewMainMenu(HWND window);
/// A new drop-down object for window whose host item will be id, on the
/// heap; its window's WM_DESTROY deletes it. Never null; its Menu is null
/// when the platform had no menu to give.
TAPopupMenu* NewPopupMenu(HWND window, UINT id);
/// NewPopupMenu whose host item gets an identifier that the layer gives
/// (TakeLayerId), distinct from every other: for a drop-down the program
/// never names by identifier. ItemId is 0 when the layer has none left.
TAPopupMenu* NewPopupMenu(HWND window);

}  // namespace MenuDemo
