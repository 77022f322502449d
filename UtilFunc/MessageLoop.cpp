#include <MenuDemo/MessageLoop.h>

#include <windows.h>

#include <cstdlib>

#include <MenuDemo/ObjectStorage.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/ThreadSlot.h>
#include <MenuDemo/ThreadWatch.h>

#include "MessagePump.h"

namespace MenuDemo {

namespace {

LoopKeeper keeper = nullptr;

// What EndMessageLoop asked of the thread's loop, until a loop takes it.
struct QuitRequest {
  int code;
};
// Each thread's request, or null: memory of the process's own, which no
// other process can write, unlike the thread's queue.
TThreadSlot requests;

// Takes the thread's request, if it made one: true, with its code.
bool TakeRequest(int& code) {
  auto* const request = static_cast<QuitRequest*>(requests.Get());
  if (!request) return false;
  code = request->code;
  requests.Set(nullptr);
  std::free(request);
  return true;
}

// PostQuitMessage names no window, and neither does a WM_QUIT that another
// process posts to the thread: the two arrive alike, in the same record,
// and where each comes in the queue tells nothing. So a WM_QUIT is the
// program's own when the thread asked for it with EndMessageLoop, or when
// no window keeps the loop: a window's end posts it then.
bool IsOwnQuit(const MSG& message, int& code) {
  if (message.hwnd != nullptr) {
    ReportRefusal("RunMessageLoop: a WM_QUIT posted to a window ends no loop",
                  ERROR_INVALID_MESSAGE);
    return false;
  }
  if (TakeRequest(code)) return true;
  if (!(keeper && keeper())) {
    code = static_cast<int>(message.wParam);
    return true;
  }
  ReportRefusal(
      "RunMessageLoop: a WM_QUIT came while a window of the thread lives, which any process "
      "can post; EndMessageLoop or the window's end ends the loop",
      ERROR_INVALID_MESSAGE);
  return false;
}

}  // namespace

MessageFetch FetchMessage = nullptr;
ThreadFilter TakeThreadModeless = nullptr;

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
      int code = 0;
      if (IsOwnQuit(message, code)) return code;
      continue;
    }
    if (take && take(*filters, message)) continue;
    if (TakeThreadModeless && TakeThreadModeless(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void SetLoopKeeper(LoopKeeper installed) {
  keeper = installed;
}

bool EndMessageLoop(int exitCode) {
  auto* request = static_cast<QuitRequest*>(requests.Get());
  if (!request) {
    // The C library's block: the nothrow new would bring in the C++
    // runtime's exception support, which no layer code uses.
    request = static_cast<QuitRequest*>(std::malloc(sizeof(QuitRequest)));
    if (!request) {
      return Refuse("EndMessageLoop", "no memory for the request", ERROR_NOT_ENOUGH_MEMORY);
    }
    if (!requests.Set(request)) {
      std::free(request);
      return Refuse("EndMessageLoop", "the platform has no thread slot left",
                    ERROR_NOT_ENOUGH_MEMORY);
    }
  }
  // A second request before the loop takes the first keeps the last code,
  // as PostQuitMessage does.
  request->code = exitCode;
  PostQuitMessage(exitCode);
  return true;
}

bool LoopEndAsked() {
  return requests.Get() != nullptr;
}

int RunMessageLoop() {
  return PumpMessages(nullptr, nullptr);
}

}  // namespace MenuDemo
