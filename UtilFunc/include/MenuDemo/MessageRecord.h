/// \file
/// The message as every handler of the framework sees it, and the plain
/// procedure type of event slots and handler tables. Lowest layer: depends
/// only on the platform headers.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstdint>

namespace MenuDemo {

/// One message: Msg, WParam, LParam, Result in this order; on 32-bit
/// Windows these are four 32-bit fields. WParam, LParam and Result stay
/// pointer-sized on 64-bit builds. Two operations borrow a field to carry a
/// window handle: the subclass procedure passes the window in Result, the
/// standard command handler reads it from Msg (handles fit in 32 bits on
/// every Windows).
///
/// Result is the handler's answer, and 0 means "not answered": a window
/// object's window then passes the message on to DefWindowProcA, and a
/// subclass object's window answers what its own procedure answered. So a
/// handler cannot answer 0 itself. A WM_CLOSE handler that leaves Result 0
/// does not keep the window: DefWindowProcA destroys it; to keep it, set
/// Result to any other value (the platform ignores WM_CLOSE's answer).
struct MessageRecord {
  UINT Msg;        ///< the message number
  WPARAM WParam;   ///< the message's first parameter
  LPARAM LParam;   ///< the message's second parameter
  LRESULT Result;  ///< the answer; 0: none, the message goes on to the default
};

#ifndef _WIN64
static_assert(sizeof(MessageRecord) == 16, "four 32-bit fields on 32-bit Windows");
#endif

/// Event slot or handler-table entry; null means none. It runs on the
/// window's thread, inside the window procedure, and answers through
/// message.Result.
using MessageCallback = void (*)(MessageRecord& message);

/// WM_DESTROY or WM_NCDESTROY: the two messages of a window's end.
inline bool IsEndMessage(UINT message) {
  return message == WM_DESTROY || message == WM_NCDESTROY;
}

/// An end message that is not the window's end. The platform sends those on
/// the window's own thread from inside DestroyWindow (or the CreateWindowExA
/// that failed to make it); anyone may send the same numbers from another
/// thread or process to a window that lives on, whatever it shows. On a
/// thread under WatchThread an end message is decided by its origin: one
/// sent from elsewhere is the window's end only inside this thread's
/// DestroyWindow of the window or of an ancestor (as when another process
/// sends WM_CLOSE), and a posted one never reaches the window. On a thread
/// not watched, one sent from elsewhere to a visible window is taken for a
/// forgery, as far as that can tell.
bool IsForgedEnd(HWND window);

/// The messages at which objects tied to a window go with it: WM_DESTROY,
/// or WM_NCDESTROY for objects still there then. Wine ends a window whose
/// WM_CREATE answered -1 with WM_NCDESTROY alone; nothing bound to it or
/// hooked on it during creation may stay behind. Normally WM_DESTROY has
/// done it all long before WM_NCDESTROY. A forged end message ends nothing.
bool WindowEnds(HWND window, UINT message);

/// A window handle stored in the 32-bit Msg field. Handles are 32-bit
/// values sign-extended on 64-bit Windows.
inline UINT WindowToMsgField(HWND window) {
  return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(window));
}
/// The window handle that WindowToMsgField stored in a Msg field.
inline HWND MsgFieldToWindow(UINT field) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(field)));
}

}  // namespace MenuDemo
