#include <MenuDemo/StandardCommands.h>

#include <MenuDemo/TText.h>

namespace MenuDemo {

const char AboutCaption[] = "About ...";
const char AboutText[] =
    "MenuDemo\r\rMenus built and changed at run time\r"
    "through a thin object layer over the Windows API.";

namespace {

// The class of the dialog window that MessageBoxA makes, by its atom: read
// with GetClassLongPtrA, which the layer imports already, where its name
// would need GetClassNameA.
const ULONG_PTR DialogClassAtom = reinterpret_cast<ULONG_PTR>(WC_DIALOG);

// The window whose About box is open; null while none is. The box's modal
// loop dispatches the thread's messages, and another About among them
// would open a box inside this one, and so on without end. The windows
// and their commands all run on one thread.
HWND aboutOwner = nullptr;
// The open box, once an About has met it; null until then and after.
HWND aboutBox = nullptr;

struct BoxSearch {
  HWND owner;
  HWND box;
};

BOOL CALLBACK FindAboutBox(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<BoxSearch*>(search);
  if (GetWindow(window, GW_OWNER) != wanted->owner) return TRUE;
  if (GetClassLongPtrA(window, GCW_ATOM) != DialogClassAtom) return TRUE;
  char caption[sizeof AboutCaption + 1] = {};
  GetWindowTextA(window, caption, sizeof caption);
  if (!SameText(caption, AboutCaption)) return TRUE;
  wanted->box = window;
  return FALSE;
}

// The open box, looked for once: a flood of About commands (any process
// can post them) would otherwise search the thread's windows at each.
HWND OpenAboutBox() {
  if (aboutBox && IsWindow(aboutBox) && GetWindow(aboutBox, GW_OWNER) == aboutOwner) {
    return aboutBox;
  }
  BoxSearch search{aboutOwner, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindAboutBox, reinterpret_cast<LPARAM>(&search));
  aboutBox = search.box;
  return aboutBox;
}

struct CoverSearch {
  HWND box;
  bool covered;
};

BOOL CALLBACK FindCover(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<CoverSearch*>(search);
  if (window == wanted->box) return FALSE;
  wanted->covered = IsWindowVisible(window) != FALSE;
  return !wanted->covered;
}

// Whether a visible window of this thread lies over the box. The thread's
// own windows come in one list, top first: walking the Z order instead would
// ask the server about every window over the box, other programs' too.
bool IsCovered(HWND box) {
  CoverSearch search{box, false};
  EnumThreadWindows(GetCurrentThreadId(), FindCover, reinterpret_cast<LPARAM>(&search));
  return search.covered;
}

// Whether an About for the window waits in the queue, first of its
// commands there. Looking leaves the queue as it is.
bool AboutQueuedFor(HWND window) {
  MSG next;
  return PeekMessageA(&next, window, WM_COMMAND, WM_COMMAND, PM_NOREMOVE | PM_NOYIELD) &&
         next.wParam == MAKEWPARAM(AboutCommand, 0);
}

// Brings the box on top of this program's windows, and in front of the
// others' where the platform lets it. Each forward costs several round trips
// to the server and the display, and any process can post About commands by
// the thousand, so a forward that would change nothing is left out: when the
// box is active and no window of this program is over it; and when only
// another program's window took the front while another About for the
// window waits in the queue, which will bring the box forward itself (two
// programs each given a flood would otherwise take the front from each
// other at every command).
void BringForward(HWND window, HWND box) {
  const bool active = GetForegroundWindow() == box;
  if (active && !GetWindow(box, GW_HWNDPREV)) return;
  if (!IsCovered(box) && (active || AboutQueuedFor(window))) return;
  BringWindowToTop(box);
  SetForegroundWindow(box);
}

void ShowAbout(HWND window) {
  if (aboutOwner) {
    // The open box comes to the front instead.
    if (const HWND box = OpenAboutBox()) BringForward(window, box);
    return;
  }
  aboutOwner = window;
  MessageBoxA(window, AboutText, AboutCaption, MB_OK);
  aboutOwner = nullptr;
  aboutBox = nullptr;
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
