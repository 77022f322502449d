#include "TestWindows.h"

#include <cstdio>
#include <cstdlib>
#include <map>

HWND CreatePlainWindow(WNDPROC procedure, const char* caption) {
  static std::map<WNDPROC, std::string> classes;
  if (!procedure) procedure = DefWindowProcA;
  auto found = classes.find(procedure);
  if (found == classes.end()) {
    char name[64];
    std::snprintf(name, sizeof name, "PlainTestWindow%u", static_cast<unsigned>(classes.size()));
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
    found = classes.emplace(procedure, name).first;
  }
  return CreateWindowExA(0, found->second.c_str(), caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                         50, 300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

std::string ClassNameOf(HWND window) {
  char text[256] = {};
  const int length = GetClassNameA(window, text, sizeof text);
  return std::string(text, length > 0 ? length : 0);
}

std::string CaptionOf(HWND window) {
  char text[256] = {};
  const int length = GetWindowTextA(window, text, sizeof text);
  return std::string(text, length > 0 ? length : 0);
}

std::wstring WideClassNameOf(HWND window) {
  wchar_t text[256] = {};
  const int length = GetClassNameW(window, text, 256);
  return std::wstring(text, length > 0 ? length : 0);
}

std::wstring WideCaptionOf(HWND window) {
  wchar_t text[256] = {};
  const int length = GetWindowTextW(window, text, 256);
  return std::wstring(text, length > 0 ? length : 0);
}

HWND WindowOfProcess(const char* className, DWORD process, bool visibleOnly) {
  for (HWND window = FindWindowExA(nullptr, nullptr, className, nullptr); window;
       window = FindWindowExA(nullptr, window, className, nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == process && (!visibleOnly || IsWindowVisible(window))) return window;
  }
  return nullptr;
}

std::string BesideThisExecutable(const char* fileName) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  const std::string own(path, length);
  return own.substr(0, own.find_last_of('\\') + 1) + fileName;
}

UINT SessionDpi() {
  const char* text = std::getenv("MENUDEMO_WINE_DPI");
  const long dpi = text ? std::strtol(text, nullptr, 10) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

UINT ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

int AtDpi(int size, UINT dpi) {
  return static_cast<int>(static_cast<long long>(size) * dpi / USER_DEFAULT_SCREEN_DPI);
}
