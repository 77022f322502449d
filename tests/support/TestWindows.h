// Real windows for tests: a plain window class whose procedure the test
// chooses, message pumping, reading a window's rectangles and texts back,
// and finding another process's window.
#pragma once

#include <windows.h>

#include <string>

#include "MessagePump.h"

// A visible top-level window of a class registered for `procedure`
// (DefWindowProcA when null). Each procedure gets a class of its own.
HWND CreatePlainWindow(WNDPROC procedure = nullptr, const char* caption = "test window");

// The window's outer rectangle in screen coordinates and its client
// rectangle, read through the platform; all zero when the call fails.
RECT BoundsOf(HWND window);
RECT ClientOf(HWND window);

// The window's class name and caption (for a control, its text), read
// through the platform.
std::string ClassNameOf(HWND window);
std::string CaptionOf(HWND window);

// The top-level window of the class that the process owns, or null; with
// visibleOnly, only a visible one. Other runs on the same Wine server may
// show windows of the same class.
HWND WindowOfProcess(const char* className, DWORD process, bool visibleOnly = false);

// A file in this test executable's directory, where the programs that the
// tests run are built.
std::string BesideThisExecutable(const char* fileName);
