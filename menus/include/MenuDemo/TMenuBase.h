/// \file
/// Menu objects, the root class. The menus module builds on UtilClass
/// (subclassing) and UtilFunc (item primitives).
#pragma once

#include <MenuDemo/TSubClass.h>

namespace MenuDemo {

/// A menu object: a subclass object of a window that owns a menu handle and
/// knows when the handle passes to a window or to another menu. Like every
/// subclass object it is made with new, and the Dispatcher deletes it at
/// its window's WM_DESTROY (see TSubClass).
class TMenuBase : public TSubClass {
 public:
  using TSubClass::TSubClass;

  /// Appends a string command item; false when the platform refuses, and
  /// refused (Refuse: a line of debug output, the last error
  /// ERROR_INVALID_PARAMETER) for an id of the layer's own range
  /// (IsLayerId), which the program's items never use.
  bool AddItem(const char* caption, UINT id);

  /// The menu. Created by the concrete class; who owns it is theirs to say.
  HMENU Menu = nullptr;
};

}  // namespace MenuDemo
