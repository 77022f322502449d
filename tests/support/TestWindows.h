// Real windows for tests: a plain window class whose procedure the test
// chooses, message pumping, and finding another process's window.
#pragma once

#include <windows.h>

#include <string>

// A visible top-level window of a class registered for `procedure`
// (DefWindowProcA when null). Each procedure gets a class of its own.
HWND CreatePlainWindow(WNDPROC procedure = nullptr, const char* caption = "test window");

// Dispatches whatever is queued for this thread, without waiting.
void PumpMessages();

// The window's class name and caption, read through the platform.
std::string ClassNameOf(HWND window);
std::string CaptionOf(HWND window);

// Waits up to `milliseconds` for a top-level window of the class to exist
// (any process); null if none appears.
HWND WaitForWindow(const char* className, DWORD milliseconds = 20000);
