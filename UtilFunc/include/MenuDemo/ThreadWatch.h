/// \file
/// The layer's watch over a UI thread's messages: what no other thread or
/// process may make the thread do, in its own loop and in every modal loop
/// the platform runs for it (message boxes, menus).
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// UI threads watched at once. A thread that ended gives its place back to
/// the next one that starts the watch.
constexpr int WatchedThreadsAtOnce = 32;

/// Starts the watch on the calling thread, once per thread; the window
/// layer, the Dispatcher and RunMessageLoop call it before the thread's
/// windows are made. From then on, on this thread:
/// - a WM_TIMER never runs a procedure that no SetTimer of the thread gave
///   that timer, whatever procedure its lParam names: any process may post
///   WM_TIMER with an address of its choosing. The procedure a SetTimer of
///   the thread set runs for its timer as always. Where the platform calls
///   only such procedures itself (Windows), the watch leaves timers to it;
///   where it calls whatever is named (Wine), found out at the process's
///   first WatchThread by dispatching such a message to a window of the
///   layer's own, the watch learns the thread's timers from the SetTimer
///   and KillTimer calls made through the import table of the module the
///   layer is linked into (the program), and a WM_TIMER naming a procedure
///   reaches the window as WM_NULL unless it is one of them, when it runs
///   that timer's own procedure. It does not see the timers of other
///   modules (DLLs), of calls made through GetProcAddress, nor those set
///   before the process's first WatchThread: under Wine their procedures
///   do not run on a watched thread. A thread that sets a timer with a
///   procedure through that table is watched first; such a SetTimer that
///   finds no memory to remember the timer sets none and answers 0, with
///   a line on the debug output and ERROR_NOT_ENOUGH_MEMORY;
/// - a WM_DESTROY or WM_NCDESTROY taken off the queue, which someone posted
///   (the platform sends them), reaches the window as WM_NULL;
/// - the thread's DestroyWindow calls are followed, so that an end message
///   sent from elsewhere is told from the window's real end (IsForgedEnd).
///
/// False, with one line on the debug output, when the thread cannot be
/// watched: WatchedThreadsAtOnce live threads are watched already
/// (ERROR_NOT_ENOUGH_QUOTA), or the platform refused a handle to the
/// thread, its slot for the watch or its hooks (the platform's error). The
/// callers then refuse what they were to do on the thread: CreateAndShow
/// makes no window, a TSubClass stays unregistered. A thread that could
/// not be watched may try again once others have ended.
bool WatchThread();

/// Deprecated: SetTimer itself runs the procedure on a watched thread.
/// Watches the thread (WatchThread) and answers SetTimer's answer.
UINT_PTR SetOwnTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);

/// Deprecated: KillTimer, as SetOwnTimer is SetTimer.
BOOL KillOwnTimer(HWND window, UINT_PTR id);

}  // namespace MenuDemo
