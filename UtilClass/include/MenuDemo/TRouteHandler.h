/// \file
/// A route with context to any window of the UI thread, ahead of its own
/// procedure or after it.
#pragma once

#include <MenuDemo/Platform.h>

#include <MenuDemo/THandler.h>
#include <MenuDemo/TSubClass.h>

namespace MenuDemo {

/// A subclass object that routes one message number of its window to a
/// handler with context: a lambda with captures, or an object and a member
/// function (THandler). Made by Ahead or After, never directly; like every
/// subclass object it is its maker's until the window's end, when the
/// Dispatcher deletes it. Deleting it earlier drops the route.
class TRouteHandler : public TSubClass {
 public:
  /// The handler: gets the window and the message, and answers true when
  /// it answered (with message.Result, 0 included, for a route ahead).
  using Handler = THandler<bool(HWND window, MessageRecord& message)>;

  /// A route ahead of the window's own procedure (AddRouteAhead): a handler
  /// that answers true takes the message, which then never reaches the
  /// window's procedure (a control's own reaction, such as an EDIT's
  /// context menu, does not happen). Refused (null, nothing made, one line
  /// of debug output, Refuse) with the last error ERROR_INVALID_PARAMETER
  /// for an empty handler and the end messages WM_DESTROY and
  /// WM_NCDESTROY, ERROR_INVALID_WINDOW_HANDLE for a window that does not
  /// exist, ERROR_WINDOW_OF_OTHER_THREAD for a window of another thread,
  /// and ERROR_ACCESS_DENIED for one whose procedure cannot be replaced.
  static TRouteHandler* Ahead(HWND window, UINT message, Handler handler);
  /// A route after the window's own procedure (AddRoute): the procedure has
  /// run, and a handler that answers true with a nonzero Result replaces
  /// its answer; 0 leaves the procedure's. Refused as Ahead.
  static TRouteHandler* After(HWND window, UINT message, Handler handler);

  /// Runs the handler: the route ahead's entry.
  bool TakeMessage(MessageRecord& message) override;
  /// Runs the handler: the route after's entry.
  void HandleMessage(MessageRecord& message) override;

  /// The handler, owned; it may end the window or this object while it
  /// runs, and keeps its captures until it returns.
  Handler Action;

 private:
  TRouteHandler(HWND window, Handler handler);
  static TRouteHandler* Make(HWND window, UINT message, Handler handler, bool ahead);
};

}  // namespace MenuDemo
