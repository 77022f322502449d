/// \file
/// The window procedure of every hooked window.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// The window procedure of every hooked window: routes ahead
/// (TMessageDispatcher::AddRouteAhead) may take the message first; the
/// saved procedure (the control's own) then runs and sees every message
/// they left, then the Dispatcher may route it to subclass objects. A route's nonzero Result is the
/// answer; when every route leaves 0, or none is there, the saved
/// procedure's answer stands. A window that is not hooked, or a call
/// without a Dispatcher, answers 0 and does nothing.
LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Names one window procedure of this program that SubclassWndProc calls
/// directly wherever it is a hooked window's saved procedure; every other
/// saved procedure is called through CallWindowProcA. Set once, at start-up,
/// by the layer that owns the procedure (the window objects' ObjectWndProc);
/// a later call replaces it, null names none. Answers true, so that a
/// static initialiser can make the call.
bool SetDirectProcedure(WNDPROC procedure);

}  // namespace MenuDemo
