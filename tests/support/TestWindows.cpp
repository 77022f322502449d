/*
 * Makes windows for tests and reads windows back through Win32 calls, turning buffers and lengths
 * into strings and rectangles. The text readers cut their result to the length the call reports,
 * so a failed call gives an empty string; only AnsweredTextOf reports silence in words. Of these
 * helpers, CreatePlainWindow alone keeps state between calls: the class name it used for each
 * procedure.
 */
#include "TestWindows.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

HWND CreatePlainWindow(WNDPROC procedure, const char* caption) {
  static std::map<WNDPROC, std::string> classes;
  if (!procedure) procedure = DefWindowProcA;
  auto found = classes.find(procedure);
  if (found == classes.end()) {
    char name[64];
    // The number of classes so far makes each name new: PlainTestWindow0 for the first procedure,
    // PlainTestWindow1 for the second.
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

RECT BoundsOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return bounds;
}

RECT ClientOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

std::string ClassNameOf(HWND window) {
  char text[256] = {};
  const int length = GetClassNameA(window, text, sizeof text);
  return std::string(text, length > 0 ? length : 0);
}

std::string CaptionOf(HWND window) {
  // Sized from the window, so a message box's long text comes back whole.
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  // The size passed counts the terminator, hence the extra character above; the length returned
  // does not, so the resize drops it.
  const int length = GetWindowTextA(window, &text[0], static_cast<int>(text.size()));
  text.resize(length > 0 ? length : 0);
  return text;
}

std::string AnsweredTextOf(HWND window) {
  constexpr UINT AnswerMilliseconds = HangGuardMilliseconds;
  char text[512] = {};
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                           SMTO_ABORTIFHUNG, AnswerMilliseconds, &length)) {
    return "(no answer)";
  }
  // The length is whatever the window's procedure answered, so it is capped at 511, inside the
  // buffer.
  return std::string(text, length < sizeof text ? length : sizeof text - 1);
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

std::wstring WideOf(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                         &wide[0], static_cast<int>(wide.size()));
  wide.resize(length > 0 ? length : 0);
  return wide;
}

std::string Utf8Of(const std::wstring& text) {
  // At most four bytes per UTF-16 unit.
  std::string narrow(text.size() * 4, '\0');
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &narrow[0],
                          static_cast<int>(narrow.size()), nullptr, nullptr);
  narrow.resize(length > 0 ? length : 0);
  return narrow;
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
  // The + 1 keeps the backslash; without one, npos + 1 wraps to 0 and the bare file name is left.
  return own.substr(0, own.find_last_of('\\') + 1) + fileName;
}

UINT SessionDpi() {
  const char* text = std::getenv("MENUDEMO_WINE_DPI");
  // Text that is no number parses as 0 and so falls back to 96, as an unset variable does.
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
  // Widened before multiplying so that a large size doesn't overflow and a negative one stays
  // signed; the division drops the fraction, so 15 at 120 DPI gives 18, not 18.75.
  return static_cast<int>(static_cast<long long>(size) * dpi / USER_DEFAULT_SCREEN_DPI);
}

void SendFromAnotherThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread sender([=] {
    SendMessageA(window, message, wParam, lParam);
    SetEvent(done);
  });
  // Another thread's message reaches a window only while the window's own thread looks for
  // messages, so joining at once would deadlock if this thread owns it. The wait also ends for new
  // input, which is pumped before waiting again, until the event says the send has returned.
  while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    PumpMessages();
  }
  sender.join();
  CloseHandle(done);
}
