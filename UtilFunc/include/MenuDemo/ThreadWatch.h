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
///   names: it reaches the window as WM_NULL, or runs the procedure that
///   the thread gave its timer with SetOwnTimer. Any process may post
///   WM_TIMER with an address of its choosing, and Wine calls it unchecked;
///   the layer's programs set timers without a procedure and handle
///   WM_TIMER in the window, which still gets those, or use SetOwnTimer;
/// - a WM_DESTROY or WM_NCDESTROY taken off the queue, which someone posted
///   (the platform sends them), reaches the window as WM_NULL;
/// - the thread's DestroyWindow calls are followed, so that an end message
///   sent from elsewhere is told from the window's real end (IsForgedEnd).
///
/// False when the platform refused; the thread is then judged as before.
bool WatchThread();

/// SetTimer for a timer whose procedure is to run on this thread, which it
/// watches first (WatchThread): the watch then runs `procedure` for every
/// WM_TIMER that names this window and identifier and a procedure, whatever
/// procedure the message names. Anyone may post such a WM_TIMER, so the
/// procedure takes the time it is given as untrusted, as a window's
/// WM_TIMER handler does. Up to 16 such timers a thread, a destroyed
/// window's not counted; a null procedure sets a plain timer, as SetTimer
/// does, in place of an own one of the same window and identifier.
/// Answers SetTimer's answer, 0 on failure with nothing changed: refused
/// (Refuse) with ERROR_NOT_ENOUGH_QUOTA and a debug line when the thread has 16
/// already, or SetTimer's own failure (a window of another thread).
UINT_PTR SetOwnTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);

/// KillTimer for a timer set with SetOwnTimer: its place is free again.
BOOL KillOwnTimer(HWND window, UINT_PTR id);

}  // namespace MenuDemo
