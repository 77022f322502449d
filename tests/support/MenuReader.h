// Reading another program's menus from a test: the module MenuReaderModule
// put into the program by a hook on its UI thread answers on that thread.
#pragma once

#include <windows.h>

#include <string>

// The reader's window class and its two questions. Both take the command
// in wParam and, in lParam, the window whose menu bar holds it or a
// drop-down window (class #32768) on the screen. MenuReaderState answers
// the item's GetMenuState flags, MenuReaderText a global atom named after
// the item's text; either MenuReaderNoItem when there is no such item.
constexpr char MenuReaderClass[] = "MenuDemoTests.MenuReader";
constexpr UINT MenuReaderState = WM_APP + 1;
constexpr UINT MenuReaderText = WM_APP + 2;
constexpr LRESULT MenuReaderNoItem = -1;
constexpr int MenuReaderMostText = 256;

// The reader inside the program whose UI thread is `thread`, put there by
// the constructor; detached (Attached() false) when the hook cannot be set
// or no reader answers within the wait.
class MenuReader {
 public:
  explicit MenuReader(DWORD thread);
  ~MenuReader();
  MenuReader(const MenuReader&) = delete;
  MenuReader& operator=(const MenuReader&) = delete;

  bool Attached() const { return reader_ != nullptr; }
  // The item's GetMenuState flags, read by the program's thread; -1 for no
  // such item or no answer.
  long StateOf(HWND menuWindow, UINT id) const;
  // The item's text; "(none)" for no such item or no answer.
  std::string TextOf(HWND menuWindow, UINT id) const;

 private:
  HMODULE module_ = nullptr;
  HHOOK hook_ = nullptr;
  HWND reader_ = nullptr;
};
