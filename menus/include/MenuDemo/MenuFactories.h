// Construction of the two concrete menu objects. The window's WM_DESTROY
// destroys them; callers keep the references but never delete them.
#pragma once

#include <MenuDemo/TAMainMenu.h>
#include <MenuDemo/TAPopupMenu.h>

namespace MenuDemo {

TAMainMenu* NewMainMenu(HWND window);
TAPopupMenu* NewPopupMenu(HWND window, UINT id);

}  // namespace MenuDemo
