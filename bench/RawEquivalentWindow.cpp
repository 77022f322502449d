#include "RawEquivalentWindow.h"

#include <cstring>
#include <initializer_list>

namespace {

// MenuDemo's command identifiers and texts, so the two programs match item
// for item.
enum : UINT {
  ExitCommand = 200,
  TestCommand = 201,
  AboutCommand = 202,
  Option1Command = 203,
  Option2Command = 204,
  AlphaCommand = 205,
  BetaCommand = 206,
  GammaCommand = 207,
  FirstSeparatorId = 208,
  SecondSeparatorId = 209,
  ContextSeparatorId = 210,
  FileMenuId = 300,
  HelpMenuId = 301,
  OptionMenuId = 302,
  CrossBitmapCommand = 1000,
  CircleBitmapCommand = 1001,
};
// In units of 96 DPI.
constexpr int ClientWidth = 360;
constexpr int ClientHeight = 260;
constexpr UINT DefaultDpi = USER_DEFAULT_SCREEN_DPI;
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;
constexpr UINT SimpleBeep = 0xFFFFFFFF;
const char AboutCaption[] = "About ...";
const char AboutText[] =
    "MenuDemo\r\rMenus built and changed at run time\r"
    "through a thin object layer over the Windows API.";

HMENU bar;
HMENU optionMenu;
HMENU contextMenu;
HACCEL keys;
bool optionShown = false;

void AddItem(HMENU menu, UINT type, const char* caption, UINT id, HMENU submenu = nullptr) {
  MENUITEMINFOA item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_ID | MIIM_TYPE | (submenu ? MIIM_SUBMENU : 0);
  item.fType = type;
  item.wID = id;
  item.hSubMenu = submenu;
  item.dwTypeData = const_cast<char*>(caption);
  InsertMenuItemA(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &item);
}

// The resource bitmaps, never deleted, and what the picture items show:
// the bitmap itself at 96 DPI, else a copy scaled from it, deleted once no
// item shows it.
HBITMAP crossBitmap;
HBITMAP circleBitmap;
HBITMAP cross;
HBITMAP circle;
// While an About box is open, a second About brings it forward instead of
// opening another inside its modal loop.
bool aboutOpen = false;

// The screen's logical pixels per inch: the DPI of a window centred on the
// main screen as it is made, before a move to another screen changes it.
UINT ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : DefaultDpi;
}

int Scale(int size, UINT dpi) {
  return MulDiv(size, static_cast<int>(dpi), static_cast<int>(DefaultDpi));
}

// The resource bitmap at its size when no copy can be made.
HBITMAP PictureFor(HBITMAP resource, UINT dpi) {
  BITMAP size;
  if (dpi == DefaultDpi || !GetObjectA(resource, sizeof size, &size)) return resource;
  const HANDLE copy =
      CopyImage(resource, IMAGE_BITMAP, Scale(size.bmWidth, dpi), Scale(size.bmHeight, dpi), 0);
  return copy ? static_cast<HBITMAP>(copy) : resource;
}

void ReleasePicture(HBITMAP picture, HBITMAP resource) {
  if (picture != resource) DeleteObject(picture);
}

void AddOptionItems(HMENU menu) {
  AddItem(menu, MFT_STRING, "Option&1", Option1Command);
  AddItem(menu, MFT_STRING, "Option&2", Option2Command);
  AddItem(menu, MFT_SEPARATOR, nullptr, FirstSeparatorId);
  AddItem(menu, MFT_RADIOCHECK, "&Alpha", AlphaCommand);
  AddItem(menu, MFT_RADIOCHECK, "&Beta", BetaCommand);
  AddItem(menu, MFT_RADIOCHECK, "&Gamma", GammaCommand);
  AddItem(menu, MFT_SEPARATOR, nullptr, SecondSeparatorId);
  AddItem(menu, MFT_BITMAP, reinterpret_cast<const char*>(cross), CrossBitmapCommand);
  AddItem(menu, MFT_BITMAP, reinterpret_cast<const char*>(circle), CircleBitmapCommand);
}

void BuildMenus(HINSTANCE instance, UINT dpi) {
  crossBitmap = LoadBitmapA(instance, "B1");
  circleBitmap = LoadBitmapA(instance, "B2");
  cross = PictureFor(crossBitmap, dpi);
  circle = PictureFor(circleBitmap, dpi);
  bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AddItem(file, MFT_STRING, "E&xit", ExitCommand);
  AddItem(bar, MFT_STRING, "&File", FileMenuId, file);
  AddItem(bar, MFT_STRING, "&Test!", TestCommand);
  HMENU help = CreatePopupMenu();
  AddItem(help, MFT_STRING, "&About..", AboutCommand);
  AddItem(bar, MFT_STRING, "&Help", HelpMenuId, help);

  optionMenu = CreatePopupMenu();
  AddOptionItems(optionMenu);
  contextMenu = CreatePopupMenu();
  AddItem(contextMenu, MFT_STRING, "&Test!", TestCommand);

  ACCEL entries[] = {{FCONTROL | FVIRTKEY, 'T', TestCommand}, {FVIRTKEY, VK_F1, AboutCommand}};
  keys = CreateAcceleratorTableA(entries, 2);
}

// The context menu holds copies of the Option items while Option is in the bar.
void MatchContextMenu() {
  if (optionShown) {
    AddItem(contextMenu, MFT_SEPARATOR, nullptr, ContextSeparatorId);
    AddOptionItems(contextMenu);
  } else {
    while (GetMenuItemCount(contextMenu) > 1 && RemoveMenu(contextMenu, 1, MF_BYPOSITION)) {
    }
  }
}

// The copies show the marks of the Option drop-down's items.
void CopyMarks() {
  for (UINT id = Option1Command; id <= GammaCommand; ++id) {
    const UINT mark = GetMenuState(optionMenu, id, MF_BYCOMMAND) & MF_CHECKED;
    CheckMenuItem(contextMenu, id, MF_BYCOMMAND | (mark ? MF_CHECKED : MF_UNCHECKED));
  }
}

void ToggleOption(HWND window) {
  if (optionShown) {
    RemoveMenu(bar, OptionMenuId, MF_BYCOMMAND);
  } else {
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_TYPE | MIIM_SUBMENU;
    item.fType = MFT_STRING;
    item.wID = OptionMenuId;
    item.hSubMenu = optionMenu;
    item.dwTypeData = const_cast<char*>("&Option");
    InsertMenuItemA(bar, HelpMenuId, FALSE, &item);
  }
  optionShown = !optionShown;
  MatchContextMenu();
  DrawMenuBar(window);
}

// The picture items, the context menu's copies too, show pictures for the
// DPI; the old ones go once no item shows them.
void ShowPicturesFor(UINT dpi) {
  const HBITMAP oldCross = cross;
  const HBITMAP oldCircle = circle;
  cross = PictureFor(crossBitmap, dpi);
  circle = PictureFor(circleBitmap, dpi);
  for (const HMENU menu : {optionMenu, contextMenu}) {
    ModifyMenuA(menu, CrossBitmapCommand, MF_BYCOMMAND | MF_BITMAP, CrossBitmapCommand,
                reinterpret_cast<const char*>(cross));
    ModifyMenuA(menu, CircleBitmapCommand, MF_BYCOMMAND | MF_BITMAP, CircleBitmapCommand,
                reinterpret_cast<const char*>(circle));
  }
  ReleasePicture(oldCross, crossBitmap);
  ReleasePicture(oldCircle, circleBitmap);
}

void ShowAbout(HWND window) {
  if (aboutOpen) {
    const HWND box = GetLastActivePopup(window);
    BringWindowToTop(box);
    SetForegroundWindow(box);
    return;
  }
  aboutOpen = true;
  MessageBoxA(window, AboutText, AboutCaption, MB_OK);
  aboutOpen = false;
}

void Command(HWND window, UINT id) {
  switch (id) {
    case ExitCommand:
      DestroyWindow(window);
      break;
    case TestCommand:
      ToggleOption(window);
      break;
    case AboutCommand:
      ShowAbout(window);
      break;
    case Option1Command:
    case Option2Command: {
      const bool checked = (GetMenuState(optionMenu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
      CheckMenuItem(optionMenu, id, MF_BYCOMMAND | (checked ? MF_UNCHECKED : MF_CHECKED));
      break;
    }
    case AlphaCommand:
    case BetaCommand:
    case GammaCommand:
      CheckMenuRadioItem(optionMenu, AlphaCommand, GammaCommand, id, MF_BYCOMMAND);
      break;
    case CrossBitmapCommand:
    case CircleBitmapCommand:
      MessageBeep(SimpleBeep);
      break;
    default:
      break;
  }
}

// The right-click menu at the mouse, or from the keyboard at the client
// area's corner, for a point in the client area of this window.
bool ShowContextMenu(HWND window, WPARAM wParam, LPARAM lParam) {
  const HWND target = reinterpret_cast<HWND>(wParam);
  if (target != window && !IsChild(window, target)) return false;
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  if (point.x == -1 && point.y == -1) {
    point = POINT{0, 0};
    ClientToScreen(window, &point);
  }
  POINT client = point;
  RECT area;
  ScreenToClient(window, &client);
  GetClientRect(window, &area);
  if (!PtInRect(&area, client)) return false;
  const UINT id = static_cast<UINT>(TrackPopupMenuEx(contextMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                     point.x, point.y, window, nullptr));
  if (id != 0 && IsWindow(window)) SendMessageA(window, WM_COMMAND, id, 0);
  return true;
}

LRESULT CALLBACK RawEquivalentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // From the menus and the keys alike: the window has no controls.
      Command(window, LOWORD(wParam));
      return 0;
    case WM_INITMENUPOPUP:
      if (reinterpret_cast<HMENU>(wParam) == contextMenu) CopyMarks();
      return 0;
    case WM_CONTEXTMENU:
      if (ShowContextMenu(window, wParam, lParam)) return 0;
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_DPICHANGED: {
      // The system's suggestion keeps the window's place and scales its size.
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      ShowPicturesFor(HIWORD(wParam));
      return 0;
    }
    case WM_DESTROY:
      // The bar goes with the window; the drop-down only while inserted.
      if (!optionShown) DestroyMenu(optionMenu);
      DestroyMenu(contextMenu);
      DestroyAcceleratorTable(keys);
      ReleasePicture(cross, crossBitmap);
      ReleasePicture(circle, circleBitmap);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The executable's file name up to its first dot, as MenuDemo names its class.
void BaseName(char* name, DWORD size) {
  char path[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  path[length] = '\0';
  const char* file = std::strrchr(path, '\\');
  file = file ? file + 1 : path;
  lstrcpynA(name, file, static_cast<int>(size));
  if (char* dot = std::strchr(name, '.')) *dot = '\0';
}

}  // namespace

int RunRawEquivalentLoop(HWND window) {
  MSG message;
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) != 0) {
    // Nothing was retrieved.
    if (got == -1) continue;
    if (TranslateAcceleratorA(window, keys, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

HWND OpenRawEquivalentWindow() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  char name[MAX_PATH + 1];
  BaseName(name, sizeof name);

  WNDCLASSA windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = RawEquivalentProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);

  // Made at its final place and size, so for the screen's DPI.
  const UINT dpi = ScreenDpi();
  BuildMenus(instance, dpi);
  // Outer size from the client size, centred, all before the window shows.
  RECT bounds{0, 0, Scale(ClientWidth, dpi), Scale(ClientHeight, dpi)};
  AdjustWindowRectEx(&bounds, WindowStyle, TRUE, 0);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  const HWND window = CreateWindowExA(
      0, name, name, WindowStyle, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
      (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, bar, instance, nullptr);
  if (!window) return nullptr;

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  ShowWindow(window,
             (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT);
  UpdateWindow(window);
  return window;
}
