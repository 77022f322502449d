// Makes the platform report a DPI of the test's choosing for one window, as
// it would for a window moved to a screen of that DPI. Wine gives every
// screen the one system DPI, so a window's DPI never changes for real
// there; with this it does, for the product's code in this executable.
// The product finds GetDpiForWindow through GetProcAddress at each call;
// the executable's own import-table entry for GetProcAddress is pointed at
// a function that hands out, for that one name, a GetDpiForWindow which
// answers the chosen DPI for the chosen window and the platform's answer
// for every other. Everything else stays the platform's.
#pragma once

#include <windows.h>

#include "ImportSlot.h"

class WindowDpiOverride {
 public:
  WindowDpiOverride();
  ~WindowDpiOverride();  // the platform answers again
  WindowDpiOverride(const WindowDpiOverride&) = delete;
  WindowDpiOverride& operator=(const WindowDpiOverride&) = delete;

  bool Installed() const { return patch_.Installed(); }
  // From now on GetDpiForWindow answers dpi for the window, which may be
  // any number a platform could answer, 0 and beyond the supported range
  // included.
  void Set(HWND window, UINT dpi);
  // The platform's own answer for every window again.
  void Clear();

 private:
  static FARPROC WINAPI FindProcedure(HMODULE module, LPCSTR name);
  static UINT WINAPI DpiForWindow(HWND window);

  ImportPatch patch_;
};
