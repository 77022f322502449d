/// \file
/// The process's UI threads: windows opened on a thread of their own with
/// its own message loop, in one call, and the process's loop, which ends
/// after the last window of every UI thread.
#pragma once

#include <MenuDemo/Platform.h>

#include <MenuDemo/THandler.h>

namespace MenuDemo {

class TLoopFilters;

/// Opens a UI thread's windows, on that thread, before its loop runs. It
/// gets the loop's filters, the thread's own (its windows' keys, its
/// modeless windows: TLoopFilters), and answers true when it opened the
/// thread's windows. The captures are the thread's until it ends.
using TUIThreadStart = THandler<bool(TLoopFilters& filters)>;

/// Opens windows on a new UI thread with a message loop of its own: the
/// thread runs `open`, then its loop (RunMessageLoopWith the thread's
/// filters), which ends by itself with the thread's last window object
/// (no WM_QUIT to post; EndMessageLoop on the thread ends it sooner), and
/// the thread with it. Returns once `open` has answered: true when the
/// thread has a window object then. While it waits, the calling thread
/// answers what is sent to its own windows, so `open` may send to them
/// (an owner window, a shared list). Refused (false, no thread left
/// running, one line of debug output, Refuse): an empty `open`
/// (ERROR_INVALID_PARAMETER); a thread the platform would not start (its
/// error); a thread that cannot be watched (WatchThread: when
/// WatchedThreadsAtOnce UI threads live, ERROR_NOT_ENOUGH_QUOTA); an
/// `open` that answered false (the last error as it left it) or left no
/// window object on its thread (ERROR_INVALID_WINDOW_HANDLE), whose
/// windows, if any, end with the thread.
bool StartUIThread(TUIThreadStart open);

/// The UI threads StartUIThread started that have not ended yet.
int UIThreadCount();

/// The process's loop, where a program with UI threads runs it (main): the
/// calling thread's loop, which ends by itself with its last window object
/// as a started thread's does, then a wait for every UI thread to end,
/// answering what is sent to the thread meanwhile. Returns the code of the
/// calling thread's loop: 0 when it ended with its last window, the code
/// given when EndMessageLoop ended it (which a window's PostQuitMessage
/// cannot: the end of the last window asks for 0). Without a window
/// object on the calling thread it only waits, and answers 0.
int RunUIThreads();
/// RunUIThreads whose loop is RunMessageLoopWith(filters).
int RunUIThreadsWith(const TLoopFilters& filters);

}  // namespace MenuDemo
