/*
 * Reads the module handle and the first show command from the running process, without needing
 * WinMain's arguments.
 */
#include <MenuDemo/StartupValues.h>

namespace MenuDemo {

HINSTANCE ModuleInstance() {
  return GetModuleHandleA(nullptr);
}

int StartupShowCommand() {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
}

}  // namespace MenuDemo
