// UI threads started by the layer, each ending its loop with its last
// window object, and the process's loop that waits for them all. A program
// that starts none links none of this: the window layer reaches it only
// through the hook that StartUIThread and RunUIThreads set.
#include <MenuDemo/UIThreads.h>

#include <utility>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/TLoopFilters.h>
#include <MenuDemo/ThreadSlot.h>
#include <MenuDemo/ThreadWatch.h>

#include "WindowBinding.h"

namespace MenuDemo {

namespace {

// Marks (any pointer) each thread whose loop ends with its last window
// object, while that loop runs.
TThreadSlot endsWithLastWindow;
char mark;

// The started threads that live, and an event set while there are none:
// made at the first start and kept for the process.
SRWLOCK threadsLock = SRWLOCK_INIT;
int liveThreads = 0;
HANDLE noneLeft = nullptr;

// At the end of the last window object of a thread: a marked thread's
// loop ends with it, with the code asked for already if there is one.
void LastWindowEnded() {
  if (!endsWithLastWindow.Get()) return;
  endsWithLastWindow.Set(nullptr);
  if (!LoopEndAsked()) EndMessageLoop(0);
}

// Makes the event and sets the hook, once; false when the platform gives
// no event.
bool Prepare() {
  AcquireSRWLockExclusive(&threadsLock);
  if (!noneLeft) noneLeft = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  const bool ready = noneLeft != nullptr;
  if (ready) WindowBinding::SetLastWindowHook(&LastWindowEnded);
  ReleaseSRWLockExclusive(&threadsLock);
  return ready;
}

void ThreadBegins() {
  AcquireSRWLockExclusive(&threadsLock);
  if (liveThreads++ == 0) ResetEvent(noneLeft);
  ReleaseSRWLockExclusive(&threadsLock);
}

void ThreadEnds() {
  AcquireSRWLockExclusive(&threadsLock);
  if (--liveThreads == 0) SetEvent(noneLeft);
  ReleaseSRWLockExclusive(&threadsLock);
}

// Waits for the handle, answering what other threads send to this one
// meanwhile (an `open` that sends to its owner window).
void WaitAnswering(HANDLE handle) {
  while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE) ==
         WAIT_OBJECT_0 + 1) {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

// What a starting thread tells StartUIThread, on StartUIThread's stack
// until `answered` is set.
struct Start {
  TUIThreadStart open;
  HANDLE answered;
  bool opened = false;
  const char* reason = nullptr;  // why not; null when WatchThread said it
  DWORD error = 0;
};

BOOL CALLBACK DestroyEach(HWND window, LPARAM) {
  DestroyWindow(window);
  return TRUE;
}

// The thread's life but its count: its start, its loop, and what `open`
// captured, gone before the thread counts as ended.
void RunThread(Start& start) {
  TUIThreadStart open = std::move(start.open);
  TLoopFilters filters;
  bool opened = WatchThread();
  DWORD error = GetLastError();
  const char* reason = nullptr;
  if (opened) {
    opened = open(filters);
    error = GetLastError();
    if (!opened) {
      reason = "the thread's start answered false";
    } else if (!WindowBinding::AnyOnThisThread()) {
      opened = false;
      reason = "the thread's start opened no window object";
      error = ERROR_INVALID_WINDOW_HANDLE;
    } else if (!endsWithLastWindow.Set(&mark)) {
      opened = false;
      reason = "the platform has no thread slot left";
      error = GetLastError();
    }
  }
  // Windows of a start that failed would outlive their loop.
  if (!opened) EnumThreadWindows(GetCurrentThreadId(), &DestroyEach, 0);
  start.opened = opened;
  start.reason = reason;
  start.error = error;
  SetEvent(start.answered);  // `start` is gone from here on
  if (opened) RunMessageLoopWith(filters);
  endsWithLastWindow.Set(nullptr);
}

DWORD WINAPI ThreadMain(void* parameter) {
  RunThread(*static_cast<Start*>(parameter));
  ThreadEnds();
  return 0;
}

int RunAll(const TLoopFilters* filters) {
  int code = 0;
  if (!Prepare()) return code;
  if (WindowBinding::AnyOnThisThread() && endsWithLastWindow.Set(&mark)) {
    code = filters ? RunMessageLoopWith(*filters) : RunMessageLoop();
    endsWithLastWindow.Set(nullptr);
  }
  WaitAnswering(noneLeft);
  return code;
}

}  // namespace

bool StartUIThread(TUIThreadStart open) {
  constexpr const char* operation = "StartUIThread";
  if (!open) return Refuse(operation, "the start is empty", ERROR_INVALID_PARAMETER);
  const HANDLE answered = Prepare() ? CreateEventA(nullptr, TRUE, FALSE, nullptr) : nullptr;
  if (!answered) return Refuse(operation, "the platform gave no event", GetLastError());
  Start start{std::move(open), answered};
  ThreadBegins();
  const HANDLE thread = CreateThread(nullptr, 0, &ThreadMain, &start, 0, nullptr);
  if (!thread) {
    const DWORD error = GetLastError();
    ThreadEnds();
    CloseHandle(answered);
    return Refuse(operation, "the platform started no thread", error);
  }
  CloseHandle(thread);
  WaitAnswering(answered);
  CloseHandle(answered);
  if (start.opened) return true;
  // WatchThread wrote its own line.
  if (!start.reason) {
    SetLastError(start.error);
    return false;
  }
  return Refuse(operation, start.reason, start.error);
}

int UIThreadCount() {
  AcquireSRWLockShared(&threadsLock);
  const int count = liveThreads;
  ReleaseSRWLockShared(&threadsLock);
  return count;
}

int RunUIThreads() {
  return RunAll(nullptr);
}

int RunUIThreadsWith(const TLoopFilters& filters) {
  return RunAll(&filters);
}

}  // namespace MenuDemo
