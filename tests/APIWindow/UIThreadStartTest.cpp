// UI threads in one call: windows opened on new threads, each with its own
// loop that ends with its last window object, and the process's loop that
// ends only after the last window of every thread; starts that cannot be
// are refused, saying why, and leave no thread behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/TLoopFilters.h>
#include <MenuDemo/TSDIMainWindow.h>
#include <MenuDemo/UIThreads.h>

#include "DebugOutput.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

// A window object whose end sets `ended`, shown on the calling thread;
// null when it could not be.
HWND OpenWindow(const std::string& title, HANDLE ended) {
  auto* object = new TSDIMainWindow(nullptr, title);
  object->AddContextHandler(WM_DESTROY, [ended](TAPIWindow&, MessageRecord&) {
    SetEvent(ended);
    return true;
  });
  if (!object->CreateAndShow()) {
    delete object;
    return nullptr;
  }
  return object->Handle;
}

// A thread that runs `work` while this one may be in a loop or past it,
// and is joined answering what it sends to this thread.
class Closer {
 public:
  template <typename Work>
  explicit Closer(Work work)
      : done_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), thread_([this, work] {
          work();
          SetEvent(done_);
        }) {}
  ~Closer() {
    while (MsgWaitForMultipleObjects(1, &done_, FALSE, HangGuardMilliseconds, QS_ALLINPUT) ==
           WAIT_OBJECT_0 + 1) {
      PumpMessages();
    }
    thread_.join();
    CloseHandle(done_);
  }
  Closer(const Closer&) = delete;
  Closer& operator=(const Closer&) = delete;

 private:
  HANDLE done_;
  std::thread thread_;
};

TEST(UIThreadStart, TheProcessLoopEndsAfterTheLastWindowOfEveryThread) {
  HANDLE ended[3] = {};
  for (HANDLE& event : ended) event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const HWND own = OpenWindow("UIThreadStart own", ended[0]);
  ASSERT_NE(nullptr, own);
  // Not a window object: it keeps no loop, but answers what is sent to
  // this thread, in its loop and in the wait after it.
  const HWND answering = CreatePlainWindow(nullptr, "UIThreadStart answering");
  ASSERT_NE(nullptr, answering);
  HWND started[2] = {};
  for (int at = 0; at < 2; ++at) {
    SCOPED_TRACE(at);
    const HANDLE end = ended[at + 1];
    HWND& window = started[at];
    // `open` may send to the starting thread's windows while it waits.
    ASSERT_TRUE(StartUIThread([&window, end, own](TLoopFilters& filters) {
      window = OpenWindow("UIThreadStart started", end);
      SendMessageA(own, WM_NULL, 0, 0);
      return window && filters.ModelessCount() == 0;
    }));
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(IsWindow(window));
  }
  EXPECT_EQ(2, UIThreadCount());
  const DWORD threads[] = {GetCurrentThreadId(), GetWindowThreadProcessId(started[0], nullptr),
                           GetWindowThreadProcessId(started[1], nullptr)};
  EXPECT_NE(threads[0], threads[1]);
  EXPECT_NE(threads[0], threads[2]);
  EXPECT_NE(threads[1], threads[2]);

  // This thread's window closes first; the started ones close only after
  // this thread answered once more, which it does only while the process's
  // loop has not returned.
  auto closer = std::make_unique<Closer>([&] {
    PostMessageA(own, WM_CLOSE, 0, 0);
    WaitForSingleObject(ended[0], HangGuardMilliseconds);
    SendMessageA(answering, WM_NULL, 0, 0);
    for (const HWND window : started) PostMessageA(window, WM_CLOSE, 0, 0);
  });
  const int code = RunUIThreads();
  EXPECT_EQ(0, code);
  // Each started thread's loop ended by itself with its window.
  for (const HWND window : started) EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(3, ended, TRUE, 0));
  EXPECT_EQ(0, UIThreadCount());
  EXPECT_EQ(0, BoundWindowCount());
  closer.reset();
  DestroyWindow(answering);
  for (HANDLE event : ended) CloseHandle(event);
}

// EndMessageLoop on the process's thread ends its loop with that code; the
// wait for the other threads still comes after.
TEST(UIThreadStart, TheProcessLoopAnswersTheCodeTheProgramAskedFor) {
  const HANDLE ended = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const HANDLE startedEnded = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const HWND own = OpenWindow("UIThreadStart code", ended);
  ASSERT_NE(nullptr, own);
  HWND started = nullptr;
  ASSERT_TRUE(StartUIThread([&started, startedEnded](TLoopFilters&) {
    started = OpenWindow("UIThreadStart code, started", startedEnded);
    return started != nullptr;
  }));
  auto* object = static_cast<TAPIWindow2*>(BoundObject(own));
  ASSERT_NE(nullptr, object);
  ASSERT_TRUE(object->AddContextHandler(WM_CLOSE, [](TAPIWindow& window, MessageRecord&) {
    EndMessageLoop(7);
    DestroyWindow(window.Handle);
    return true;
  }));
  auto closer = std::make_unique<Closer>([&] {
    SendMessageA(own, WM_CLOSE, 0, 0);
    PostMessageA(started, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(7, RunUIThreads());
  EXPECT_FALSE(IsWindow(started));
  EXPECT_EQ(0, UIThreadCount());
  closer.reset();
  CloseHandle(ended);
  CloseHandle(startedEnded);
}

LRESULT CALLBACK Plain(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(UIThreadStart, AStartThatCannotBeIsRefusedAndLeavesNoThread) {
  DebugOutput output;
  static HWND rawWindow = nullptr;
  const struct {
    const char* name;
    bool (*open)(TLoopFilters& filters);
    DWORD error;
    const char* line;
  } rows[] = {
      {"an empty start", nullptr, ERROR_INVALID_PARAMETER,
       "MenuDemo: StartUIThread refused: the start is empty\n"},
      {"a start that answers false",
       [](TLoopFilters&) {
         SetLastError(ERROR_CANCELLED);
         return false;
       },
       ERROR_CANCELLED, "MenuDemo: StartUIThread refused: the thread's start answered false\n"},
      {"a start that opens only a window of no object",
       [](TLoopFilters&) {
         rawWindow = CreatePlainWindow(&Plain, "UIThreadStart raw");
         return rawWindow != nullptr;
       },
       ERROR_INVALID_WINDOW_HANDLE,
       "MenuDemo: StartUIThread refused: the thread's start opened no window object\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    output.Take();
    rawWindow = nullptr;
    SetLastError(0);
    EXPECT_FALSE(StartUIThread(row.open));
    EXPECT_EQ(row.error, GetLastError());
    EXPECT_EQ(std::vector<std::string>{row.line}, output.Take());
    // Its windows went with it.
    if (rawWindow) {
      EXPECT_FALSE(IsWindow(rawWindow));
    }
    EXPECT_TRUE(SettlesTo([] { return UIThreadCount() == 0; }));
  }
  // With no window of its own and no thread started, the process's loop
  // has nothing to wait for.
  EXPECT_EQ(0, RunUIThreads());
}

}  // namespace
