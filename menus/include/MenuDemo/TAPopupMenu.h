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
/// the menus are then unchanged.
class TAPopupMenu : public TMenuBase {
 public:
  /// A new, empty drop-down for window, in no menu; Menu is null when the
  /// platform has no menu to give.
  explicit TAPopupMenu(HWND window);
  /// Destroys the drop-down only while it is in no menu.
  ~TAPopupMenu() override;

  /// Appends a separator carrying id.
  bool AddSeparator(UINT id);
  /// Appends a string item whose check mark is a radio bullet.
  bool AddRadioItem(const char* caption, UINT id);
  /// Appends a picture item. The item only refers to bitmap; the caller
  /// keeps it alive.
  bool AddBitmapItem(HBITMAP bitmap, UINT id);
  /// Shows another bitmap in the picture item; the old one is the caller's.
  bool SetBitmap(UINT id, HBITMAP bitmap);

  /// Inserts the drop-down into host's menu in front of the item `before`
  /// (-1 appends), under caption, and redraws the window's bar. False,
  /// doing nothing, while already hosted.
  bool InsertInto(TAMainMenu& host, int before, const char* caption);
  /// Takes the drop-down out of its host, keeping it (and its items and
  /// marks), and redraws the window's bar. False when not hosted.
  bool RemoveFromHost();

  /// Puts the radio mark on id and takes it off every other item whose
  /// identifier lies in first .. last.
  bool CheckRadio(UINT first, UINT last, UINT id);
  /// Whether the item id carries a check mark; false when it cannot be read.
  bool IsChecked(UINT id);
  /// Sets or clears the item's check mark, keeping its other state.
  bool SetChecked(UINT id, bool mark);

  /// Identifier of the host item that opens this drop-down; set before
  /// InsertInto and distinct across the host and all its drop-downs.
  UINT ItemId = 0;
  /// The menu this drop-down is in, or null. While set, that menu owns Menu
  /// and destroys it with itself; while null, this object owns Menu.
  HMENU HostMenu = nullptr;
};

}  // namespace MenuDemo
