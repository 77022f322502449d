/// \file
/// The layer's watch over a UI thread's messages: what no other thread or
/// process may make the thread do, in its own loop and in every modal loop
/// the platform runs for it (message boxes, menus).
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// Starts the watch on the calling thread, once per thread; the window
/// layer, the Dispatcher and RunMessageLoop call it before the thread's
/// windows are made. From then on, on this thread:
/// - a WM_TIMER taken off the queue never runs the procedure its lParam
///   names: it reaches the window as WM_NULL. Any process may post WM_TIMER
///   with an address of its choosing, and Wine calls it unchecked; the
///   layer's programs set timers without a procedure and handle WM_TIMER in
///   the window, which still gets those;
/// - a WM_DESTROY or WM_NCDESTROY taken off the queue, which someone posted
///   (the platform sends them), reaches the window as WM_NULL;
/// - the thread's DestroyWindow calls are followed, so that an end message
///   sent from elsewhere is told from the window's real end (IsForgedEnd).
///
/// False when the platform refused; the thread is then judged as before.
bool WatchThread();

}  // namespace MenuDemo
