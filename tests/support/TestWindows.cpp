#include "TestWindows.h"

#include <cstdio>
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

HWND WaitForWindow(const char* className, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND window = FindWindowA(className, nullptr)) return window;
    if (GetTickCount() - start > milliseconds) return nullptr;
    Sleep(20);
  }
}
