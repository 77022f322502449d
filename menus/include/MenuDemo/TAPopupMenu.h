// A drop-down menu that can be inserted into a menu bar under a caption,
// taken out again and inserted again, keeping its items and marks.
#pragma once

#include <MenuDemo/TAMainMenu.h>
#include <MenuDemo/TMenuBase.h>

namespace MenuDemo {

class TAPopupMenu : public TMenuBase {
 public:
  explicit TAPopupMenu(HWND window);
  // Destroys the drop-down only while it is in no menu.
  ~TAPopupMenu() override;

  bool AddSeparator(UINT id);
  bool AddRadioItem(const char* caption, UINT id);
  // The item only refers to bitmap; the caller keeps it alive.
  bool AddBitmapItem(HBITMAP bitmap, UINT id);
  // Shows another bitmap in the picture item; the old one is the caller's.
  bool SetBitmap(UINT id, HBITMAP bitmap);

  // Inserts the drop-down into host's menu in front of the item `before`
  // (-1 appends), under caption. False, doing nothing, while already hosted.
  bool InsertInto(TAMainMenu& host, int before, const char* caption);
  // Takes the drop-down out of its host, keeping it. False when not hosted.
  bool RemoveFromHost();

  bool CheckRadio(UINT first, UINT last, UINT id);
  bool IsChecked(UINT id);
  bool SetChecked(UINT id, bool mark);

  // Identifier of the host item that opens this drop-down; set before
  // InsertInto and distinct across the host and all its drop-downs.
  UINT ItemId = 0;
  // The menu this drop-down is in, or null. While set, that menu owns Menu
  // and destroys it with itself; while null, this object owns Menu.
  HMENU HostMenu = nullptr;
};

}  // namespace MenuDemo
