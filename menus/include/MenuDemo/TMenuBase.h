// Menu objects: subclass objects of a window that own menu handles and know
// when a handle passes to a window or to another menu. The menus module
// builds on UtilClass (subclassing) and UtilFunc (item primitives).
#pragma once

#include <MenuDemo/TSubClass.h>

namespace MenuDemo {

class TMenuBase : public TSubClass {
 public:
  using TSubClass::TSubClass;

  // A string command item at the end of the menu.
  bool AddItem(const char* caption, UINT id);

  // Created by the concrete class; who owns it is theirs to say.
  HMENU Menu = nullptr;
};

}  // namespace MenuDemo
