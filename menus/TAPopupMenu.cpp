#include <MenuDemo/TAPopupMenu.h>

#include <MenuDemo/LayerIds.h>
#include <MenuDemo/MenuItems.h>
#include <MenuDemo/Refusal.h>

namespace MenuDemo {

namespace {
// A window without a menu bar has nothing to redraw, and Wine recalculates
// its frame all the same: a round of position messages, about 2 ms, for
// each drop-down a program inserts before its bar is on the window.
void RedrawBarOf(HWND window) {
  if (GetMenu(window)) DrawMenuBar(window);
}

}  // namespace

// What a ShowAt under way learns from the object's end while its menu
// tracks: the object is gone, and the menu it owned is the call's to
// destroy once the tracking is over.
struct TAPopupMenu::Tracking {
  bool ended = false;
  HMENU orphan = nullptr;
};

TAPopupMenu::TAPopupMenu(HWND window) : TMenuBase(window) {
  Menu = CreatePopupMenu();
}

TAPopupMenu::~TAPopupMenu() {
  if (tracking_) {
    // The menu still tracks, inside ShowAt further up this stack: it ends
    // the tracking and destroys the menu after it, when nothing of the
    // platform's menu loop refers to it any more.
    tracking_->ended = true;
    tracking_->orphan = HostMenu ? nullptr : Menu;
    // EndMenu wakes the menu loop through the menu's own window, which the
    // window's end may have taken with it: a message to the thread wakes
    // the loop then.
    EndMenu();
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    return;
  }
  if (!HostMenu) DestroyMenu(Menu);
}

bool TAPopupMenu::AddSeparator(UINT id) {
  if (IsLayerId(id)) return Refuse("AddSeparator", LayerIdRefusal, ERROR_INVALID_PARAMETER);
  return AppendSeparatorItem(Menu, id);
}

bool TAPopupMenu::AddSeparator() {
  const UINT id = TakeLayerId();
  if (id == 0)
    return Refuse("AddSeparator", "the layer has no identifier left", ERROR_NOT_ENOUGH_MEMORY);
  return AppendSeparatorItem(Menu, id);
}

bool TAPopupMenu::AddRadioItem(const char* caption, UINT id) {
  if (IsLayerId(id)) return Refuse("AddRadioItem", LayerIdRefusal, ERROR_INVALID_PARAMETER);
  return AppendRadioItem(Menu, caption, id);
}

bool TAPopupMenu::AddBitmapItem(HBITMAP bitmap, UINT id) {
  if (IsLayerId(id)) return Refuse("AddBitmapItem", LayerIdRefusal, ERROR_INVALID_PARAMETER);
  return AppendBitmapItem(Menu, bitmap, id);
}

bool TAPopupMenu::SetBitmap(UINT id, HBITMAP bitmap) {
  return SetItemBitmap(Menu, id, bitmap);
}

bool TAPopupMenu::InsertInto(TAMainMenu& host, int before, const char* caption) {
  if (HostMenu) return false;
  return InsertIntoMenu(host.Menu, before, caption);
}

bool TAPopupMenu::InsertIntoMenu(HMENU host, int before, const char* caption) {
  const bool inserted = InsertSubmenuItem(host, before, caption, Menu, ItemId);
  RedrawBarOf(Window);
  if (inserted) HostMenu = host;
  return inserted;
}

bool TAPopupMenu::RemoveFromHost() {
  if (!HostMenu) return false;
  // RemoveMenu, unlike DeleteMenu, leaves the drop-down alive.
  const bool removed = RemoveMenu(HostMenu, ItemId, MF_BYCOMMAND) != 0;
  RedrawBarOf(Window);
  if (removed) HostMenu = nullptr;
  return removed;
}

bool TAPopupMenu::CheckRadio(UINT first, UINT last, UINT id) {
  return CheckMenuRadioItem(Menu, first, last, id, MF_BYCOMMAND) != 0;
}

bool TAPopupMenu::IsChecked(UINT id) {
  return IsItemChecked(Menu, id);
}

bool TAPopupMenu::SetChecked(UINT id, bool mark) {
  return SetItemChecked(Menu, id, mark);
}

bool TAPopupMenu::IsEnabled(UINT id) {
  return IsItemEnabled(Menu, id);
}

bool TAPopupMenu::Enable(UINT id, bool enabled) {
  return SetItemEnabled(Menu, id, enabled);
}

UINT TAPopupMenu::ShowAt(HWND window, POINT screen) {
  if (!IsWindow(window)) {
    return Refuse("ShowAt", "not a window", ERROR_INVALID_WINDOW_HANDLE);
  }
  // The menu loop runs on this thread and sends the owner its messages.
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    return Refuse("ShowAt", "a window of another thread", ERROR_WINDOW_OF_OTHER_THREAD);
  }
  if (!Menu) {
    return Refuse("ShowAt", "the drop-down has no menu", ERROR_INVALID_MENU_HANDLE);
  }
  // Its host could take it out or destroy it with itself while it tracks,
  // and the host's owner, not this call, would be told of its items.
  if (HostMenu) {
    return Refuse("ShowAt", "the drop-down is in a menu", ERROR_INVALID_PARAMETER);
  }
  if (tracking_) {
    return Refuse("ShowAt", "the drop-down is showing already", ERROR_POPUP_ALREADY_ACTIVE);
  }
  // From here on this object may end at any message the menu loop
  // dispatches (a timer, a posted message that destroys its window): only
  // locals are used once the tracking is over, unless the object is known
  // to be alive.
  Tracking tracking;
  tracking_ = &tracking;
  const UINT id = static_cast<UINT>(
      TrackPopupMenuEx(Menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, window, nullptr));
  if (tracking.ended) {
    DestroyMenu(tracking.orphan);
  } else {
    tracking_ = nullptr;
  }
  // The window may have ended while the menu tracked; its command then goes
  // nowhere.
  if (id == 0 || tracking.ended || !IsWindow(window)) return 0;
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  return id;
}

}  // namespace MenuDemo
