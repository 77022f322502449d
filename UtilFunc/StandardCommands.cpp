#include <MenuDemo/StandardCommands.h>

#include <cstring>

namespace MenuDemo {

const char AboutCaption[] = "About ...";
const char AboutText[] =
    "MenuDemo\r\rMenus built and changed at run time\r"
    "through a thin object layer over the Windows API.";

namespace {

// The class of the dialog window that MessageBoxA makes.
const char DialogClass[] = "#32770";

// The window whose About box is open; null while none is. The box's modal
// loop dispatches the thread's messages, and another About among them
// would open a box inside this one, and so on without end. The windows
// and their commands all run on one thread.
HWND aboutOwner = nullptr;

struct BoxSearch {
  HWND owner;
  HWND box;
};

BOOL CALLBACK FindAboutBox(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<BoxSearch*>(search);
  char text[sizeof DialogClass + 1] = {};
  if (GetWindow(window, GW_OWNER) != wanted->owner) return TRUE;
  if (!GetClassNameA(window, text, sizeof text) || std::strcmp(text, DialogClass) != 0) return TRUE;
  char caption[sizeof AboutCaption + 1] = {};
  GetWindowTextA(window, caption, sizeof caption);
  if (std::strcmp(caption, AboutCaption) != 0) return TRUE;
  wanted->box = window;
  return FALSE;
}

void ShowAbout(HWND window) {
  if (aboutOwner) {
    // The open box comes to the front instead.
    BoxSearch search{aboutOwner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindAboutBox, reinterpret_cast<LPARAM>(&search));
    if (search.box) {
      // On top of this program's windows, and in front of the others' where
      // the platform lets it.
      BringWindowToTop(search.box);
      SetForegroundWindow(search.box);
    }
    return;
  }
  aboutOwner = window;
  MessageBoxA(window, AboutText, AboutCaption, MB_OK);
  aboutOwner = nullptr;
}

}  // namespace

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
      ShowAbout(window);
      break;
    default:
      break;
  }
}

}  // namespace MenuDemo
