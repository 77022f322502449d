/// \file
/// A drop-down menu that can come and go in a menu bar.
#pragma once

#include <MenuDemo/TAMainMenu.h>
#include <MenuDemo/TMenuBase.h>

namespace MenuDemo {

/// A drop-down menu that can be inserted into a menu bar under a caption,
/// taken out again and inserted again, keeping its items and marks. Made
/// with new (NewPopupMenu); the Dispatcher deletes it at its window's
/// WM_DESTROY. Every bool answer is false when the platform refuses, and
/// the menus are then unchanged. A drop-down may hold drop-downs (InsertInto
/// another TAPopupMenu), each owned by the menu it is in, as in a bar.
///
/// Identifiers: a program's items use its own; the layer's range
/// (IsLayerId: FirstLayerId to LastLayerId) is refused for them (Refuse:
/// a line of debug output, the last error ERROR_INVALID_PARAMETER), and
/// the layer gives identifiers from it where the
/// program needs none (AddSeparator(), NewPopupMenu(window)).
class TAPopupMenu : public TMenuBase {
 public:
  /// A new, empty drop-down for window, in no menu; Menu is null when the
  /// platform has no menu to give.
  explicit TAPopupMenu(HWND window);
  /// Destroys the drop-down only while it is in no menu.
  ~TAPopupMenu() override;

  /// Appends a separator carrying id; refused for an id of the layer's range.
  bool AddSeparator(UINT id);
  /// Appends a separator carrying an identifier that the layer gives
  /// (TakeLayerId); false when the platform refuses, and refused
  /// (ERROR_NOT_ENOUGH_MEMORY) when the layer has none left.
  bool AddSeparator();
  /// Appends a string item whose check mark is a radio bullet; refused for
  /// an id of the layer's range.
  bool AddRadioItem(const char* caption, UINT id);
  /// Appends a picture item; refused for an id of the layer's range. The
  /// item only refers to bitmap; the caller keeps it alive.
  bool AddBitmapItem(HBITMAP bitmap, UINT id);
  /// Shows another bitmap in the picture item; the old one is the caller's.
  bool SetBitmap(UINT id, HBITMAP bitmap);

  /// Inserts the drop-down into host's menu in front of the item `before`
  /// (-1 appends), under caption, and redraws the window's bar (when the
  /// window has one). False, doing nothing, while already hosted.
  bool InsertInto(TAMainMenu& host, int before, const char* caption);
  /// Inserts the drop-down into another drop-down, host, in front of the
  /// item `before` (-1 appends), under caption: host's menu then owns it and
  /// destroys it with itself, and RemoveFromHost hands it back. False, doing
  /// nothing, while already hosted, and refused (Refuse: a line of debug
  /// output, the last error ERROR_INVALID_PARAMETER) when host is this
  /// drop-down or lies inside it, which would make a loop.
  bool InsertInto(TAPopupMenu& host, int before, const char* caption);
  /// Takes the drop-down out of its host, keeping it (and its items and
  /// marks), and redraws the window's bar (when the window has one). False
  /// when not hosted.
  bool RemoveFromHost();

  /// Puts the radio mark on id and takes it off every other item whose
  /// identifier lies in first .. last.
  bool CheckRadio(UINT first, UINT last, UINT id);
  /// Whether the item id carries a check mark; false when it cannot be read.
  bool IsChecked(UINT id);
  /// Sets or clears the item's check mark, keeping its other state.
  bool SetChecked(UINT id, bool mark);
  /// Whether the item id is enabled (neither greyed nor disabled); false
  /// when it cannot be read.
  bool IsEnabled(UINT id);
  /// Enables the item id, or greys it, keeping its other state. A window
  /// object's commands with a state handler set this themselves whenever
  /// the drop-down opens (TAPIWindow2::AddCommand).
  bool Enable(UINT id, bool enabled);

  /// Shows the drop-down as a context menu at `screen` (screen
  /// coordinates) for `window`, its owner while it tracks: the owner gets
  /// WM_INITMENUPOPUP as it opens, so a window object's commands show their
  /// state, and the item chosen then reaches the owner's command handlers
  /// as a menu item's does (WM_COMMAND, notification code 0, sent before
  /// this returns). Answers the identifier chosen, 0 when the menu was
  /// dismissed. Refused (0, one line of debug output, the last error set, Refuse):
  /// a handle that is not a window (ERROR_INVALID_WINDOW_HANDLE), a window
  /// of another thread (ERROR_WINDOW_OF_OTHER_THREAD), a drop-down with no
  /// menu (ERROR_INVALID_MENU_HANDLE), one in a bar or in another drop-down,
  /// whose host may take it away or destroy it while it tracks
  /// (ERROR_INVALID_PARAMETER), and one already showing
  /// (ERROR_POPUP_ALREADY_ACTIVE). When the drop-down's window ends while
  /// it tracks (the Dispatcher then deletes this object), the tracking is
  /// ended, its menu is destroyed once, after the tracking, and no command
  /// goes to a window that has gone: 0 is answered.
  UINT ShowAt(HWND window, POINT screen);

  /// Identifier of the host item that opens this drop-down; set before
  /// InsertInto and distinct across the host and all its drop-downs.
  UINT ItemId = 0;
  /// The menu this drop-down is in, or null. While set, that menu owns Menu
  /// and destroys it with itself; while null, this object owns Menu.
  HMENU HostMenu = nullptr;

 private:
  struct Tracking;
  // Inserts the unhosted drop-down into host, either kind of menu.
  bool InsertIntoMenu(HMENU host, int before, const char* caption);
  // The record of the ShowAt under way, on that call's stack; null while
  // the drop-down is not showing.
  Tracking* tracking_ = nullptr;
};

}  // namespace MenuDemo
