// An object attached to a window it did not create. The first subclass
// object ever made creates the global Dispatcher; the first one for a
// window hooks that window.
#pragma once

#include <windows.h>

#include <MenuDemo/TObject.h>

namespace MenuDemo {

class TSubClass : public TObject {
 public:
  /// Registers with the Dispatcher, which hooks the window and deletes the
  /// object at the window's end. An object on a stack or in static storage,
  /// which no delete may reach, is not registered: it never hooks, never
  /// receives a message and is its owner's to end.
  explicit TSubClass(HWND window);
  // Unregisters; never unhooks the window.
  ~TSubClass() override;

  TSubClass(const TSubClass&) = delete;
  TSubClass& operator=(const TSubClass&) = delete;

  // Set once by the constructor. The object is owned by whoever constructed
  // it until this window's WM_DESTROY, when the Dispatcher destroys it.
  HWND Window;
};

}  // namespace MenuDemo
