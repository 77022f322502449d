/// \file
/// The calling thread's own modeless windows, whose keyboard navigation
/// every loop of the thread runs, with filters or without.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// Registers a modeless dialog or window of the calling thread with every
/// loop of the thread (RunMessageLoop, RunMessageLoopWith, the loop of a
/// UI thread): Tab, the arrows, Enter, Esc and mnemonics work in it
/// whichever loop runs, after the filters a keyed loop was given. Refused
/// (false, one line of debug output, Refuse) with the last error
/// ERROR_INVALID_WINDOW_HANDLE for a handle that is not a window and
/// ERROR_WINDOW_OF_OTHER_THREAD for one of another thread; a window
/// registered already and one past TLoopFilters::MostModeless are refused
/// as TLoopFilters::AddModeless refuses them, in its name.
bool AddThreadModeless(HWND window);
/// Takes the window out; false when it was not registered. The thread's
/// record goes with its last window.
bool RemoveThreadModeless(HWND window);

}  // namespace MenuDemo
