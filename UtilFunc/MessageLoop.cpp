#include <MenuDemo/MessageLoop.h>

#include <windows.h>

#include <MenuDemo/TLoopFilters.h>
#include <MenuDemo/ThreadWatch.h>

namespace MenuDemo {

namespace {

LoopKeeper keeper = nullptr;

// PostQuitMessage names no window; any other WM_QUIT was posted by someone,
// and one that comes while the program's window lives was not the
// program's: its window's end posts the program's own.
bool IsOwnQuit(const MSG& message) {
  return message.hwnd == nullptr && !(keeper && keeper());
}

// The one loop of both forms; the plain one has no filters.
int Pump(const TLoopFilters* filters) {
  WatchThread();
  MSG message;
  int failures = 0;
  for (;;) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == -1) {
      // Nothing was retrieved: the record still holds the last message, or
      // nothing at all.
      if (++failures == MessageLoopFailuresInARow) return MessageLoopFailedExitCode;
      continue;
    }
    failures = 0;
    if (got == 0) {
      if (IsOwnQuit(message)) return static_cast<int>(message.wParam);
      continue;
    }
    if (filters && filters->Take(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace

void SetLoopKeeper(LoopKeeper installed) {
  keeper = installed;
}

int RunMessageLoop() {
  return Pump(nullptr);
}

int RunMessageLoopWith(const TLoopFilters& filters) {
  return Pump(&filters);
}

}  // namespace MenuDemo
