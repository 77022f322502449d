#include <MenuDemo/ContextMenuPoint.h>

#include <windowsx.h>

namespace MenuDemo {

namespace {
// The keyboard's WM_CONTEXTMENU carries -1 in both halves of lParam.
constexpr int KeyboardCoordinate = -1;
constexpr char ListBoxClass[] = "ListBox";

// Whether `inner` is `window` or lies inside it.
bool IsWithin(HWND window, HWND inner) {
  return inner && (inner == window || IsChild(window, inner));
}

int Clamp(int value, int low, int high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// The point brought onto the screens' rectangle, edges included.
POINT OnTheScreens(POINT point) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  return POINT{Clamp(point.x, left, left + (width > 0 ? width - 1 : 0)),
               Clamp(point.y, top, top + (height > 0 ? height - 1 : 0))};
}

// Under the caret, when the focused window (the window itself or one inside
// it, else the window) shows this thread's caret; else its client area's
// top-left corner. The focus and the caret come from one reading of the
// thread's state, whose focus is GetFocus's answer.
POINT KeyboardPoint(HWND window) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  // A failed reading leaves neither a focus nor a caret.
  if (!GetGUIThreadInfo(GetCurrentThreadId(), &thread)) thread = GUITHREADINFO{};
  const HWND target = IsWithin(window, thread.hwndFocus) ? thread.hwndFocus : window;
  POINT point{0, 0};
  if (thread.hwndCaret == target) {
    point.x = thread.rcCaret.left;
    point.y = thread.rcCaret.bottom;
  }
  ClientToScreen(target, &point);
  return point;
}
}  // namespace

bool ContextMenuPoint(HWND window, LPARAM lParam, POINT& screen) {
  if (!IsWindow(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    return false;
  }
  const POINT given{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (given.x != KeyboardCoordinate || given.y != KeyboardCoordinate) {
    screen = OnTheScreens(given);
    return true;
  }
  screen = OnTheScreens(KeyboardPoint(window));
  return true;
}

bool ContextMenuPoint(HWND window, LPARAM lParam, POINT& screen, const TMenuPoint& point) {
  if (!ContextMenuPoint(window, lParam, screen)) return false;
  if (!point || GET_X_LPARAM(lParam) != KeyboardCoordinate ||
      GET_Y_LPARAM(lParam) != KeyboardCoordinate) {
    return true;
  }
  const HWND focus = GetFocus();
  if (!IsWithin(window, focus)) return true;
  POINT client{0, 0};
  if (!point(focus, client)) return true;
  // The handler may have ended the focused window, or the window itself.
  if (!IsWindow(focus) || !ClientToScreen(focus, &client)) return true;
  screen = OnTheScreens(client);
  return true;
}

bool SelectedRowPoint(HWND control, POINT& client) {
  if (!IsWindow(control) || GetWindowThreadProcessId(control, nullptr) != GetCurrentThreadId()) {
    return false;
  }
  // The class it was made of: a list box a program subclassed or
  // superclassed is one still, and no other control gets LB_ messages.
  char className[16] = {};
  if (!RealGetWindowClassA(control, className, sizeof className) ||
      lstrcmpiA(className, ListBoxClass) != 0) {
    return false;
  }
  const LRESULT rows = SendMessageA(control, LB_GETCOUNT, 0, 0);
  const LRESULT row = SendMessageA(control, LB_GETCARETINDEX, 0, 0);
  RECT item{};
  // An empty box still gives its first row's place.
  if (rows <= 0 || row < 0 || row >= rows ||
      SendMessageA(control, LB_GETITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
    return false;
  }
  RECT area{};
  GetClientRect(control, &area);
  client.x = Clamp(item.left, area.left, area.right);
  client.y = Clamp(item.bottom, area.top, area.bottom);
  return true;
}

}  // namespace MenuDemo
