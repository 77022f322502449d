/// \file
/// An object attached to a window it did not create.
#pragma once

#include <MenuDemo/Platform.h>

#include <MenuDemo/TObject.h>

namespace MenuDemo {

/// An object attached to a window it did not create (a control, or any
/// window of the UI thread), which receives the messages routed to it
/// (TMessageDispatcher::AddRoute) after the window's own procedure. The
/// first subclass object ever made creates the global Dispatcher; the first
/// one for a window hooks that window (SubclassWndProc).
///
/// Ownership: construct it with new. Until its window's WM_DESTROY the
/// object is its constructor's caller's, who may delete it; at WM_DESTROY
/// the Dispatcher deletes it (and every other subclass object of the
/// window, newest first), after which nobody may touch it.
class TSubClass : public TObject {
 public:
  /// Registers the object with the Dispatcher (created here when there is
  /// none), which deletes the object at the window's end, and hooks window
  /// unless it is hooked already. A window whose procedure cannot be read or
  /// replaced is left unhooked: until a later object hooks it, its objects
  /// get no messages and stay their callers'. An object on a stack or in
  /// static storage, which no delete may reach, is not registered: it never
  /// hooks, never receives a message and is its owner's to end.
  explicit TSubClass(HWND window);
  /// Unregisters, dropping every route to the object; never unhooks the
  /// window.
  ~TSubClass() override;

  TSubClass(const TSubClass&) = delete;
  TSubClass& operator=(const TSubClass&) = delete;

  /// The entry of routes ahead of the window's own procedure
  /// (TMessageDispatcher::AddRouteAhead): true takes the message, which then
  /// does not reach the window's procedure nor any later route, with
  /// message.Result as the window's answer, 0 included. Here: HandleMessage,
  /// and the message is taken when it left a nonzero Result.
  virtual bool TakeMessage(MessageRecord& message);

  /// The window the object is attached to; set once by the constructor.
  /// The object is owned by whoever constructed it until this window's
  /// WM_DESTROY, when the Dispatcher destroys it.
  HWND Window;
};

}  // namespace MenuDemo
