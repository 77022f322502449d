/// \file
/// An object attached to a window it did not create.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstddef>

#include <MenuDemo/TObject.h>

namespace MenuDemo {

/// An object attached to a window it did not create (a control, or any
/// window of the calling thread), which receives the messages routed to it
/// (TMessageDispatcher::AddRoute) after the window's own procedure. A
/// thread's first subclass object creates that thread's Dispatcher; the
/// first one for a window hooks that window (SubclassWndProc). One for a
/// window of another thread is refused: never registered, the window
/// untouched, one line of debug output and the last error
/// ERROR_WINDOW_OF_OTHER_THREAD (Refuse). So is one on a thread for whose
/// Dispatcher the platform gives no slot (TlsAlloc or TlsSetValue failed),
/// with the platform's last error, and one on a thread the layer cannot
/// watch (WatchThread), with its error.
///
/// Ownership: construct it with new of its own class. Until its window's WM_DESTROY the
/// object is its constructor's caller's, who may delete it; at WM_DESTROY
/// the Dispatcher deletes it (and every other subclass object of the
/// window, newest first), after which nobody may touch it.
class TSubClass : public TObject {
 public:
  /// Registers the object with the Dispatcher (created here when there is
  /// none), which deletes the object at the window's end, and hooks window
  /// unless it is hooked already. A window whose procedure cannot be read or
  /// replaced is left unhooked: until a later object hooks it, its objects
  /// get no messages and stay their callers'. An object not made by new of
  /// its own class (on a stack, in static storage, a member of another
  /// object, or of a derived class with an operator new of its own), which
  /// the Dispatcher could not delete, is not registered: it never hooks,
  /// never receives a message and is its owner's to end; the constructor
  /// then sets the last error to ERROR_INVALID_ADDRESS and writes one line
  /// naming the rule on the debug output (OutputDebugStringA).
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

  /// Subclass objects are allocated here, marked as made by new of their
  /// own class: the only ones the Dispatcher takes.
  static void* operator new(std::size_t size);
  /// Frees what this class's operator new allocated.
  static void operator delete(void* object) noexcept;

  /// The window the object is attached to; set once by the constructor.
  /// The object is owned by whoever constructed it until this window's
  /// WM_DESTROY, when the Dispatcher destroys it.
  HWND Window;
};

}  // namespace MenuDemo
