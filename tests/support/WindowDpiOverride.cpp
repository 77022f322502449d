/*
 * Reroutes GetProcAddress so that one name yields a replacement function. The callbacks get no
 * object pointer, so they share file-level state: the active patch and one chosen window with its
 * DPI.
 */
#include "WindowDpiOverride.h"

#include <cstring>

namespace {

const char DpiCallName[] = "GetDpiForWindow";

const ImportPatch* activePatch = nullptr;
HWND chosenWindow = nullptr;
UINT chosenDpi = 0;
// Separate from the DPI because 0 is itself a valid choice.
bool chosen = false;

using FindProcedureCall = FARPROC(WINAPI*)(HMODULE module, LPCSTR name);
using DpiCall = UINT(WINAPI*)(HWND window);

FindProcedureCall RealFindProcedure() {
  return activePatch->Real<FindProcedureCall>();
}

}  // namespace

WindowDpiOverride::WindowDpiOverride()
    : patch_("kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(&FindProcedure)) {
  activePatch = &patch_;
  Clear();
}

WindowDpiOverride::~WindowDpiOverride() {
  Clear();
  if (activePatch == &patch_) activePatch = nullptr;
}

void WindowDpiOverride::Set(HWND window, UINT dpi) {
  chosenWindow = window;
  chosenDpi = dpi;
  chosen = true;
}

void WindowDpiOverride::Clear() {
  chosenWindow = nullptr;
  chosenDpi = 0;
  chosen = false;
}

FARPROC WINAPI WindowDpiOverride::FindProcedure(HMODULE module, LPCSTR name) {
  // A name in the high bits; an ordinal has only the low 16.
  const bool byName = (reinterpret_cast<ULONG_PTR>(name) >> 16) != 0;
  // An ordinal is no readable string, so byName must precede strcmp; a module lacking the function
  // still yields null.
  if (byName && std::strcmp(name, DpiCallName) == 0 && RealFindProcedure()(module, name)) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&DpiForWindow));
  }
  return RealFindProcedure()(module, name);
}

UINT WINAPI WindowDpiOverride::DpiForWindow(HWND window) {
  if (chosen && window == chosenWindow) return chosenDpi;
  // Uses the real lookup, since the patched one would return this very function and recurse.
  const FARPROC real = RealFindProcedure()(GetModuleHandleA("user32.dll"), DpiCallName);
  return real ? reinterpret_cast<DpiCall>(reinterpret_cast<void (*)()>(real))(window) : 0;
}
