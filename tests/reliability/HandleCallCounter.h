// Counts the calls this executable makes to the platform functions that
// make and release the handles the program creates at run time: menus
// (CreateMenu, CreatePopupMenu) and brushes (CreateSolidBrush, DeleteObject).
// It points the executable's own import-table entries at counting functions
// that call the real ones, as DestroyMenuCounter does for DestroyMenu. Wine
// answers GetGuiResources with 0, so this is how the long runs see a handle
// leak there.
#pragma once

#include <windows.h>

class HandleCallCounter {
 public:
  HandleCallCounter();   // starts counting
  ~HandleCallCounter();  // puts the real entries back

  HandleCallCounter(const HandleCallCounter&) = delete;
  HandleCallCounter& operator=(const HandleCallCounter&) = delete;

  bool Installed() const;
  // Successful calls only.
  int MenusCreated() const;
  int BrushesCreated() const;
  int ObjectsDeleted() const;
};
