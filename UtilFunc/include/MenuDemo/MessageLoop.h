/// \file
/// The calling thread's message loop.
#pragma once

namespace MenuDemo {

/// RunMessageLoop's answer when GetMessageA keeps failing: it failed
/// MessageLoopFailuresInARow times in a row with no message between. A
/// single failure is the platform refusing one message (Wine does so for a
/// message sent from another process that is too large); the loop goes on.
constexpr int MessageLoopFailedExitCode = 3;
/// The failed GetMessageA calls in a row after which the loop gives up.
constexpr int MessageLoopFailuresInARow = 100;

/// Pumps the calling thread's messages until the program's own WM_QUIT and
/// returns its code, the program's exit code by convention. Each UI thread
/// runs its own, for the windows it created, and runs the thread's idle
/// work (AddIdleHandler) whenever its queue has emptied.
///
/// Any process may post WM_QUIT to the thread and its windows, and one
/// posted to the thread arrives as PostQuitMessage's does: the same record
/// (no window, the code, lParam 0), and no telling place in the queue
/// (PostQuitMessage's comes once no posted message is left, a posted one
/// in its turn, which may be the last). So the loop takes as the program's
/// own a WM_QUIT that names no window when the thread asked for it with
/// EndMessageLoop (whose code it returns, whatever the message says), or
/// when no window keeps the loop (SetLoopKeeper): a bound window's end
/// posts it then (OnDestroy). Any other WM_QUIT is dropped and the loop
/// goes on, with one line of debug output that says why and the thread's
/// last error set to ERROR_INVALID_MESSAGE, which the next message's
/// handler finds. A program's own PostQuitMessage while its window lives
/// (an Exit command) is such a one: EndMessageLoop, or DestroyWindow of
/// the window, is the call that ends the loop then. A failed GetMessageA
/// dispatches nothing. The thread is watched (WatchThread), so that no
/// posted message runs code the program did not set, here or in a modal
/// loop; a thread that cannot be watched runs its loop unwatched,
/// WatchThread having written why (no window object is made there).
int RunMessageLoop();

class TLoopFilters;

/// RunMessageLoop with every rule of the plain form, that also offers each
/// retrieved message to `filters` (a window's key table, the modeless
/// windows registered) and dispatches only what they did not take. The
/// filters are read at each message, so they may change while it runs.
/// A name of its own, not an overload, so that a program that takes
/// RunMessageLoop's address still names one function.
int RunMessageLoopWith(const TLoopFilters& filters);

/// Whether the calling thread still has a window whose end is to end its
/// loop (the window posts the program's WM_QUIT as it ends).
using LoopKeeper = bool (*)();

/// Ends the calling thread's message loop with `exitCode`, whether or not
/// a window of the thread lives: PostQuitMessage, marked in the process's
/// own memory as the program's, so that the loop tells it from a WM_QUIT
/// posted by another process (see RunMessageLoop). The loop then running,
/// or the next to run on the thread, returns `exitCode`; a modal loop on
/// the way (a message box, a menu) ends first, as for PostQuitMessage. A
/// second call before the loop ends keeps the last code. Refused (false,
/// nothing posted, one line of debug output, ERROR_NOT_ENOUGH_MEMORY) when
/// the mark cannot be stored.
bool EndMessageLoop(int exitCode);

/// Whether EndMessageLoop has asked the calling thread's loop to end and
/// no loop has taken the request yet: a part of the program that would
/// end the loop with a code of its own leaves the code asked for.
bool LoopEndAsked();

/// Installs the test RunMessageLoop asks at each WM_QUIT; the window layer
/// installs its own (a window bound to an object keeps the loop). With
/// none, every WM_QUIT that names no window ends the loop.
void SetLoopKeeper(LoopKeeper keeper);

}  // namespace MenuDemo
