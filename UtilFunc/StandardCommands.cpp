#include <MenuDemo/StandardCommands.h>

namespace MenuDemo {

const char AboutCaption[] = "About ...";
const char AboutText[] =
    "MenuDemo\r\rMenus built and changed at run time\r"
    "through a thin object layer over the Windows API.";

void HandleStandardCommand(MessageRecord& message, StandardCommandAction action) {
  const HWND window = MsgFieldToWindow(message.Msg);
  if (HIWORD(message.WParam) != 0) return;  // accelerators and control notifications
  switch (LOWORD(message.WParam)) {
    case ExitCommand:
      DestroyWindow(window);  // the whole teardown runs inside this call
      break;
    case TestCommand:
      if (action) action(window);
      break;
    case AboutCommand:
      MessageBoxA(window, AboutText, AboutCaption, MB_OK);
      break;
    default:
      break;
  }
}

}  // namespace MenuDemo
