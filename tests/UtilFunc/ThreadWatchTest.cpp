// The watch's timer rule, on a UI thread of its own each time: the
// procedure a SetTimer of the thread gave a timer runs for it, and a posted
// WM_TIMER naming a procedure no timer was given runs nothing.
// What ran is read from the procedures themselves and from the window.
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include <MenuDemo/ThreadWatch.h>

#include "TestWindows.h"

using namespace MenuDemo;

namespace {

// The identifiers each procedure was called with, in order.
std::vector<UINT_PTR> ownCalls;
std::vector<UINT_PTR> otherCalls;
std::vector<UINT_PTR> threadCalls;
std::vector<WPARAM> windowTimers;  // WM_TIMER as the window got it

void CALLBACK OwnProcedure(HWND, UINT, UINT_PTR id, DWORD) {
  ownCalls.push_back(id);
}
void CALLBACK OtherProcedure(HWND, UINT, UINT_PTR id, DWORD) {
  otherCalls.push_back(id);
}
void CALLBACK ThreadProcedure(HWND, UINT, UINT_PTR id, DWORD) {
  threadCalls.push_back(id);
}

LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) windowTimers.push_back(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

// Runs the thread's messages until `done` holds; true if it did in time.
template <typename Condition>
bool PumpsTo(Condition done) {
  return SettlesTo([&] {
    PumpMessages();
    return done();
  });
}

// A WM_TIMER naming a procedure, as anyone may post one.
struct ForgedTimer {
  UINT_PTR id;
  TIMERPROC names;
};

// Posts the timers, then one without a procedure, which the window gets
// last, and runs the thread's messages until it has; true if it did.
bool PostedAndRun(HWND window, std::initializer_list<ForgedTimer> timers, WPARAM lastId) {
  for (const ForgedTimer& timer : timers) {
    PostMessageA(window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.names));
  }
  PostMessageA(window, WM_TIMER, lastId, 0);
  return PumpsTo([] { return !windowTimers.empty(); });
}

// Runs `what` on a new thread, with nothing run yet.
template <typename Action>
void OnNewThread(Action what) {
  ownCalls.clear();
  otherCalls.clear();
  threadCalls.clear();
  windowTimers.clear();
  std::thread(what).join();
}

// Whether the platform itself calls a posted WM_TIMER's procedure that no
// timer was given, tried on a thread the layer does not watch: Wine does,
// Windows does not. Where it does, the rows of the watch's own choices
// apply; elsewhere those are the platform's.
bool PlatformRunsAnyNamedProcedure() {
  bool ran = false;
  OnNewThread([&ran] {
    const HWND window = CreatePlainWindow(TimerWindowProc);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(PostedAndRun(window, {{77, OtherProcedure}}, 78));
    ran = !otherCalls.empty();
    DestroyWindow(window);
  });
  return ran;
}

TEST(ThreadWatchTest, TheProceduresThatSetTimerGaveRunAndAPlainTimerStillReachesTheWindow) {
  const bool watchChecks = PlatformRunsAnyNamedProcedure();
  OnNewThread([watchChecks] {
    ASSERT_TRUE(WatchThread());
    const HWND window = CreatePlainWindow(TimerWindowProc);
    ASSERT_NE(nullptr, window);
    ASSERT_NE(0u, SetTimer(window, 1, 10, OwnProcedure));
    ASSERT_NE(0u, SetOwnTimer(window, 2, 10, OtherProcedure));  // the older name for it
    ASSERT_NE(0u, SetTimer(window, 3, 10, nullptr));            // a plain timer
    const UINT_PTR threadTimer = SetTimer(nullptr, 0, 10, ThreadProcedure);
    ASSERT_NE(0u, threadTimer);
    EXPECT_TRUE(PumpsTo([] {
      return ownCalls.size() >= 3 && otherCalls.size() >= 3 && threadCalls.size() >= 3 &&
             windowTimers.size() >= 3;
    })) << ownCalls.size()
        << " own, " << otherCalls.size() << " other, " << threadCalls.size() << " thread's, "
        << windowTimers.size() << " to the window";
    KillTimer(window, 1);
    KillOwnTimer(window, 2);
    KillTimer(window, 3);
    KillTimer(nullptr, threadTimer);
    PumpMessages();
    for (const UINT_PTR id : ownCalls) EXPECT_EQ(1u, id);
    for (const UINT_PTR id : otherCalls) EXPECT_EQ(2u, id);
    for (const UINT_PTR id : threadCalls) EXPECT_EQ(threadTimer, id);
    for (const WPARAM id : windowTimers) EXPECT_EQ(3u, id);

    // Anyone may post a WM_TIMER naming any procedure: a timer's own runs
    // for it, and nothing runs for a procedure that no timer was given.
    ASSERT_NE(0u, SetTimer(window, 4, USER_TIMER_MAXIMUM, OwnProcedure));
    ownCalls.clear();
    otherCalls.clear();
    windowTimers.clear();
    struct Row {
      const char* what;
      ForgedTimer posted;
      bool watchRow;  // the watch's choice, where the platform leaves it one
      std::vector<UINT_PTR> own;
    };
    const Row rows[] = {
        {"a live timer, its own procedure", {4, OwnProcedure}, false, {4}},
        {"no such timer, a procedure no timer has", {77, ThreadProcedure}, false, {}},
        {"a killed timer, a procedure no timer has", {1, ThreadProcedure}, false, {}},
        {"a live timer, a procedure no timer has", {4, ThreadProcedure}, true, {4}},
        {"a killed timer, a live timer's procedure", {1, OwnProcedure}, true, {}},
        {"a killed timer, its old procedure", {2, OtherProcedure}, false, {}},
    };
    WPARAM last = 100;
    for (const Row& row : rows) {
      if (row.watchRow && !watchChecks) continue;
      SCOPED_TRACE(row.what);
      ownCalls.clear();
      otherCalls.clear();
      threadCalls.clear();
      windowTimers.clear();
      EXPECT_TRUE(PostedAndRun(window, {row.posted}, ++last));
      EXPECT_EQ(row.own, ownCalls);
      EXPECT_TRUE(otherCalls.empty());
      EXPECT_TRUE(threadCalls.empty());
      EXPECT_EQ(std::vector<WPARAM>{last}, windowTimers);
    }
    threadCalls.clear();
    windowTimers.clear();
    // A thread's timer without a window, named in a thread message.
    const UINT_PTR threadTimerAgain = SetTimer(nullptr, 0, USER_TIMER_MAXIMUM, ThreadProcedure);
    ASSERT_NE(0u, threadTimerAgain);
    PostThreadMessageA(GetCurrentThreadId(), WM_TIMER, threadTimerAgain,
                       reinterpret_cast<LPARAM>(&ThreadProcedure));
    EXPECT_TRUE(PumpsTo([] { return !threadCalls.empty(); }));
    EXPECT_EQ(std::vector<UINT_PTR>{threadTimerAgain}, threadCalls);
    KillTimer(nullptr, threadTimerAgain);
    KillTimer(window, 4);
    DestroyWindow(window);
  });
}

TEST(ThreadWatchTest, ManyTimersWithProceduresOnOneThreadEachRunTheirOwn) {
  OnNewThread([] {
    ASSERT_TRUE(WatchThread());
    const HWND window = CreatePlainWindow(TimerWindowProc);
    ASSERT_NE(nullptr, window);
    // The platform refuses a timer on another process's window.
    EXPECT_EQ(0u, SetTimer(GetDesktopWindow(), 1, 10, OtherProcedure));
    constexpr UINT_PTR Timers = 40;
    std::vector<UINT_PTR> expected;
    for (UINT_PTR id = 1; id <= Timers; ++id) {
      ASSERT_NE(0u, SetTimer(window, id, USER_TIMER_MAXIMUM, OwnProcedure)) << id;
      expected.push_back(id);
    }
    for (UINT_PTR id = 1; id <= Timers; ++id) {
      PostMessageA(window, WM_TIMER, id, reinterpret_cast<LPARAM>(&OwnProcedure));
    }
    PostMessageA(window, WM_TIMER, Timers + 1, 0);
    EXPECT_TRUE(PumpsTo([] { return !windowTimers.empty(); }));
    EXPECT_EQ(expected, ownCalls);
    for (UINT_PTR id = 1; id <= Timers; ++id) KillTimer(window, id);
    DestroyWindow(window);
  });
}

}  // namespace
