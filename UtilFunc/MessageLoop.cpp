#include <MenuDemo/MessageLoop.h>

#include <windows.h>

#include <MenuDemo/ThreadWatch.h>

#include "MessagePump.h"

namespace MenuDemo {

namespace {

LoopKeeper keeper = nullptr;

// PostQuitMessage names no window; any other WM_QUIT was posted by someone,
// and one that comes while the program's window lives was not the
// program's: its window's end posts the program's own.
bool IsOwnQuit(const MSG& message) {
  return message.hwnd == nullptr && !(keeper && keeper());
}

}  // namespace

MessageFetch FetchMessage = nullptr;

int PumpMessages(const TLoopFilters* filters, LoopFilter take) {
  WatchThread();
  MSG message;
  int failures = 0;
  for (;;) {
    const BOOL got = FetchMessage ? FetchMessage(message) : GetMessageA(&message, nullptr, 0, 0);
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
    if (take && take(*filters, message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void SetLoopKeeper(LoopKeeper installed) {
  keeper = installed;
}

int RunMessageLoop() {
  return PumpMessages(nullptr, nullptr);
}

}  // namespace MenuDemo
