// MenuDemo's own entry, app/main.cpp, built into a program that starts where
// its main window cannot be created: before main runs, this file registers
// the class the window would get, under the program's base name, with a
// procedure that refuses every window at WM_NCCREATE. The class registered
// first is the one CreateWindowExA uses, so OpenMainWindow fails for real.
#include <windows.h>

#include <MenuDemo/ModuleName.h>

namespace {

LRESULT CALLBACK RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) return FALSE;
  return DefWindowProcA(window, message, wParam, lParam);
}

struct WindowClassTakenFirst {
  WindowClassTakenFirst() : name(MenuDemo::ModuleBaseName()) {
    WNDCLASSA refusing{};
    refusing.lpfnWndProc = RefusingProc;
    refusing.hInstance = GetModuleHandleA(nullptr);
    refusing.lpszClassName = name.c_str();
    RegisterClassA(&refusing);
  }
  MenuDemo::TText name;
} takenFirst;

}  // namespace
