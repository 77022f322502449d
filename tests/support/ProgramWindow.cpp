/*
 * Opens the main window inside the test process, sends it commands and clears the thread's queue
 * afterwards.
 */
#include "ProgramWindow.h"

#include <MenuDemo/StandardCommands.h>

#include "Application.h"
#include "MessagePump.h"

int TakeQuitCode() {
  MSG message;
  if (!PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return -1;
  const int code = static_cast<int>(message.wParam);
  while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  return code;
}

ProgramWindow::ProgramWindow() {
  if (OpenMainWindow()) handle = MainWindow->Handle;
}

ProgramWindow::~ProgramWindow() {
  if (handle && IsWindow(handle)) DestroyWindow(handle);
  TakeQuitCode();
  PumpMessages();
}

int ProgramWindow::Exit() {
  // Sent, not posted: the command has been handled by the time TakeQuitCode looks for the WM_QUIT.
  if (handle && IsWindow(handle)) SendMessageA(handle, WM_COMMAND, MenuDemo::ExitCommand, 0);
  return TakeQuitCode();
}
