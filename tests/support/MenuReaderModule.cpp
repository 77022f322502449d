// A module that tests put into another program to read its menus, which no
// other process can read. A message hook on the program's UI thread brings
// it in (the platform loads a hook's module into the hooked process) and
// makes a message-only window on that thread; the test sends that window
// its questions and gets the answers from the program's own thread, between
// two of the program's messages, as the program itself would read them.
// No C++ runtime: it lives beside whatever the program links.
#include <windows.h>

#include "MenuReader.h"

namespace {

// The window's menu, or the menu that a drop-down window on the screen shows.
HMENU MenuOf(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpA(name, "#32768") == 0) {
    return reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
  }
  return GetMenu(window);
}

LRESULT CALLBACK ReaderProc(HWND reader, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != MenuReaderState && message != MenuReaderText) {
    return DefWindowProcA(reader, message, wParam, lParam);
  }
  const HMENU menu = MenuOf(reinterpret_cast<HWND>(lParam));
  const auto id = static_cast<UINT>(wParam);
  if (!IsMenu(menu)) return MenuReaderNoItem;
  // Found by command in the menu and every drop-down inside it.
  const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
  if (state == static_cast<UINT>(-1)) return MenuReaderNoItem;
  if (message == MenuReaderState) return static_cast<LRESULT>(state);
  char text[MenuReaderMostText] = {};
  if (GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND) <= 0) return MenuReaderNoItem;
  // The test takes the atom's name and deletes it.
  return GlobalAddAtomA(text);
}

void StartReader() {
  HMODULE self = nullptr;
  // The platform frees a hook's module after each call; the reader's window
  // procedure lives in it, so it stays to the program's end.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                          reinterpret_cast<LPCSTR>(&ReaderProc), &self)) {
    return;
  }
  WNDCLASSA record{};
  record.lpfnWndProc = ReaderProc;
  record.hInstance = self;
  record.lpszClassName = MenuReaderClass;
  RegisterClassA(&record);
  CreateWindowExA(0, MenuReaderClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, self, nullptr);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    MenuReaderHook(int code, WPARAM wParam, LPARAM lParam) {
  static bool started = false;
  if (!started) {
    started = true;
    StartReader();
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
