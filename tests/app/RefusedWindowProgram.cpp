// MenuDemo's own entry, app/main.cpp, built into a program that starts where
// its main window cannot be created: before main runs, this file registers
// a class under the program's base name, and under the layer's own name for
// a taken one ("MenuDemo:" and the base name), with a procedure that refuses
// every window at WM_NCCREATE. No name is left for the window's class, so
// OpenMainWindow fails for real.
#include <windows.h>

#include <MenuDemo/ModuleName.h>

namespace {

LRESULT CALLBACK RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) return FALSE;
  return DefWindowProcA(window, message, wParam, lParam);
}

void TakeClass(const char* name) {
  WNDCLASSA refusing{};
  refusing.lpfnWndProc = RefusingProc;
  refusing.hInstance = GetModuleHandleA(nullptr);
  refusing.lpszClassName = name;
  RegisterClassA(&refusing);
}

struct WindowClassesTakenFirst {
  WindowClassesTakenFirst() {
    const MenuDemo::TText name = MenuDemo::ModuleBaseName();
    TakeClass(name.c_str());
    char prefixed[MAX_PATH + 16];
    lstrcpynA(prefixed, "MenuDemo:", sizeof prefixed);
    lstrcpynA(prefixed + lstrlenA(prefixed), name.c_str(), MAX_PATH);
    TakeClass(prefixed);
  }
} takenFirst;

}  // namespace
