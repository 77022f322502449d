#include <MenuDemo/DpiScaling.h>

#include <algorithm>

namespace MenuDemo {

namespace {

using PerWindowDpiCall = UINT(WINAPI*)(HWND window);

// Looked up at each call: it is absent before Windows 10, and a program
// that imported it would not start there.
PerWindowDpiCall FindPerWindowDpiCall() {
  const HMODULE user32 = GetModuleHandleA("user32.dll");
  if (!user32) return nullptr;
  const FARPROC found = GetProcAddress(user32, "GetDpiForWindow");
  // Through the generic procedure type, which any procedure type converts to.
  return reinterpret_cast<PerWindowDpiCall>(reinterpret_cast<void (*)()>(found));
}

UINT ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  if (!screen) return DefaultDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : DefaultDpi;
}

UINT Supported(UINT dpi) {
  return std::clamp(dpi, MinimumDpi, MaximumDpi);
}

}  // namespace

UINT WindowDpi(HWND window) {
  // Every size the program makes is scaled by this; a DPI beyond what the
  // system lays out at would ask for pictures of gigabytes.
  if (window) {
    if (const PerWindowDpiCall perWindowDpi = FindPerWindowDpiCall()) {
      // 0 for a handle that is not a window.
      if (const UINT dpi = perWindowDpi(window)) return Supported(dpi);
    }
  }
  return Supported(ScreenDpi());
}

int ScaleToDpi(int size, UINT dpi) {
  // The platform's rounding division (halves away from zero, as halves of
  // a size that is not negative round up), with the product in 64 bits:
  // a 64-bit division of the program's own would link a runtime routine
  // into every program.
  return MulDiv(size, static_cast<int>(dpi), static_cast<int>(DefaultDpi));
}

}  // namespace MenuDemo
