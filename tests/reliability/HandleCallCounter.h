// Counts the calls this executable makes to the platform functions that
// make and release the handles the program creates at run time: menus
// (CreateMenu, CreatePopupMenu) and brushes (CreateSolidBrush, DeleteObject).
// It points the executable's own import-table entries at counting functions
// that call the real ones (ImportPatch), as DestroyMenuCounter does for
// DestroyMenu. Wine
// answers GetGuiResources with 0, so this is how the long runs see a handle
// leak there.
#pragma once

#include <windows.h>

#include "ImportSlot.h"

class HandleCallCounter {
 public:
  HandleCallCounter();   // starts counting
  ~HandleCallCounter();  // puts the real entries back

  HandleCallCounter(const HandleCallCounter&) = delete;
  HandleCallCounter& operator=(const HandleCallCounter&) = delete;

  bool Installed() const;
  // Successful calls only.
  int MenusCreated() const { return menusCreated_; }
  int BrushesCreated() const { return brushesCreated_; }
  int ObjectsDeleted() const { return objectsDeleted_; }

 private:
  static HMENU WINAPI CountingCreateMenu();
  static HMENU WINAPI CountingCreatePopupMenu();
  static HBRUSH WINAPI CountingCreateSolidBrush(COLORREF colour);
  static BOOL WINAPI CountingDeleteObject(HGDIOBJ object);

  int menusCreated_ = 0;
  int brushesCreated_ = 0;
  int objectsDeleted_ = 0;
  ImportPatch createMenu_;
  ImportPatch createPopupMenu_;
  ImportPatch createSolidBrush_;
  ImportPatch deleteObject_;
};
