// Real windows for tests: a plain window class whose procedure the test
// chooses, message pumping, reading a window's rectangles and texts back,
// and finding another process's window.
#pragma once

#include <windows.h>

#include "HangGuard.h"

#include <string>

#include "MessagePump.h"

// A visible top-level window of a class registered for `procedure`
// (DefWindowProcA when null). Each procedure gets a class of its own.
HWND CreatePlainWindow(WNDPROC procedure = nullptr, const char* caption = "test window");

// Sends from another thread and pumps this one until the send returns, so
// that the window gets it as a message sent from elsewhere.
void SendFromAnotherThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window's outer rectangle in screen coordinates and its client
// rectangle, read through the platform; all zero when the call fails.
RECT BoundsOf(HWND window);
RECT ClientOf(HWND window);

// The window's class name and caption (for a control, its text), read
// through the platform.
std::string ClassNameOf(HWND window);
std::string CaptionOf(HWND window);
// A window's text through WM_GETTEXT, the only way it crosses processes
// (up to 511 characters); "(no answer)" when the window does not answer
// within five seconds.
std::string AnsweredTextOf(HWND window);
// The same through the wide calls, which no code page can spoil.
std::wstring WideClassNameOf(HWND window);
std::wstring WideCaptionOf(HWND window);
// Text in the ANSI code page as UTF-16, and UTF-16 as UTF-8 (for messages).
std::wstring WideOf(const std::string& text);
std::string Utf8Of(const std::wstring& text);

// The top-level window of the class that the process owns, or null; with
// visibleOnly, only a visible one. A null class name takes any class.
// Other runs on the same Wine server may show windows of the same class.
HWND WindowOfProcess(const char* className, DWORD process, bool visibleOnly = false);

// The system DPI that this Wine session was started with: MENUDEMO_WINE_DPI
// (tools/wine-env), 96 when it is not set. Tests of sizes check first that
// the screen has it (ScreenDpi), so a session at the wrong DPI fails.
UINT SessionDpi();
// The screen's logical pixels per inch, read through the platform.
UINT ScreenDpi();
// A size at 96 DPI as it is at dpi (exact for the DPIs the tests use).
int AtDpi(int size, UINT dpi);

// A file in this test executable's directory, where the programs that the
// tests run are built.
std::string BesideThisExecutable(const char* fileName);

// Waits until `done` holds, looking every 10 ms, for state that another
// process or the platform changes; true if it did. Bounded by the hang
// guard only: no wait is bounded by a figure of its own.
template <typename Condition>
bool SettlesTo(Condition done) {
  constexpr DWORD PollMilliseconds = 10;
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > HangGuardMilliseconds) return false;
    Sleep(PollMilliseconds);
  }
  return true;
}
