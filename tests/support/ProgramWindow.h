// The program's own main window, opened in this process exactly as the
// entry opens it, for tests that drive and read back the real program
// in-process (menus cannot be read from another process under Wine).
#pragma once

#include <windows.h>

// Takes every WM_QUIT waiting in this thread's queue, as the window's end
// posts it, so that no later loop or modal box of this thread ends at once.
// The first one's exit code, or -1 if there was none.
int TakeQuitCode();

// However a test ends, the window and its objects are gone at the end of
// the scope, and so is the WM_QUIT that its end posted.
class ProgramWindow {
 public:
  ProgramWindow();
  ~ProgramWindow();
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;

  // Exit, as the File menu sends it, if the window still exists; then the
  // WM_QUIT code that its end posted (TakeQuitCode).
  int Exit();

  HWND handle = nullptr;  // null when OpenMainWindow found no window
};
