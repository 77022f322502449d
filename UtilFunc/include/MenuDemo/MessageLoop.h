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
/// returns its wParam, the program's exit code by convention
/// (PostQuitMessage's argument). Each UI thread runs its own, for the
/// windows it created, and runs the thread's idle work (AddIdleHandler)
/// whenever its queue has emptied.
///
/// Any process may post to the thread and its windows, so the loop takes
/// as the program's own only a WM_QUIT that names no window and comes when
/// no window keeps the loop (SetLoopKeeper): one that comes while the
/// program's window lives is dropped and the loop goes on. A failed
/// GetMessageA dispatches nothing. The thread is watched (WatchThread), so
/// that no posted message runs code the program did not set, here or in
/// a modal loop; a thread that cannot be watched runs its loop unwatched,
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

/// Installs the test RunMessageLoop asks at each WM_QUIT; the window layer
/// installs its own (a window bound to an object keeps the loop). With
/// none, every WM_QUIT that names no window ends the loop.
void SetLoopKeeper(LoopKeeper keeper);

}  // namespace MenuDemo
