// The watch's timer rule, on a UI thread of its own each time: a WM_TIMER
// naming a procedure runs the one the thread gave that timer with
// SetOwnTimer, and nothing for any other.
// What ran is read from the procedures themselves and from the window.
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include <MenuDemo/ThreadWatch.h>

#include "DebugOutput.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

// The identifiers each procedure was called with, in order.
std::vector<UINT_PTR> ownCalls;
std::vector<UINT_PTR> otherCalls;
std::vector<WPARAM> windowTimers;  // WM_TIMER as the window got it

void CALLBACK OwnProcedure(HWND, UINT, UINT_PTR id, DWORD) {
  ownCalls.push_back(id);
}
void CALLBACK OtherProcedure(HWND, UINT, UINT_PTR id, DWORD) {
  otherCalls.push_back(id);
}
void CALLBACK Filler(HWND, UINT, UINT_PTR, DWORD) {}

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

// Runs `what` on a new thread, whose watch has no procedures yet.
template <typename Action>
void OnNewThread(Action what) {
  ownCalls.clear();
  otherCalls.clear();
  windowTimers.clear();
  std::thread(what).join();
}

TEST(ThreadWatchTest, OnlyTheThreadsOwnTimerProceduresRunAndAPlainTimerStillReachesTheWindow) {
  OnNewThread([] {
    const HWND window = CreatePlainWindow(TimerWindowProc);
    ASSERT_NE(nullptr, window);
    ASSERT_NE(0u, SetOwnTimer(window, 1, 10, OwnProcedure));
    ASSERT_NE(0u, SetTimer(window, 2, 10, OtherProcedure));  // not the thread's own
    ASSERT_NE(0u, SetOwnTimer(window, 3, 10, nullptr));      // a plain timer
    EXPECT_TRUE(PumpsTo([] { return ownCalls.size() >= 3 && windowTimers.size() >= 3; }))
        << ownCalls.size() << " own, " << windowTimers.size() << " to the window";
    KillOwnTimer(window, 1);
    KillTimer(window, 2);
    KillOwnTimer(window, 3);
    PumpMessages();
    for (const UINT_PTR id : ownCalls) EXPECT_EQ(1u, id);
    for (const WPARAM id : windowTimers) EXPECT_EQ(3u, id);
    EXPECT_TRUE(otherCalls.empty());

    // Anyone may post a WM_TIMER naming any procedure: the thread's own
    // runs for its own timer alone, and nothing runs for another.
    ASSERT_NE(0u, SetOwnTimer(window, 4, USER_TIMER_MAXIMUM, OwnProcedure));
    ownCalls.clear();
    windowTimers.clear();
    EXPECT_TRUE(PostedAndRun(window,
                             {{4, OtherProcedure},
                              {4, OwnProcedure},
                              {77, OwnProcedure},
                              {1, OwnProcedure},
                              {2, OtherProcedure}},
                             79));
    EXPECT_EQ((std::vector<UINT_PTR>{4, 4}), ownCalls);
    EXPECT_TRUE(otherCalls.empty());
    EXPECT_EQ(std::vector<WPARAM>{79}, windowTimers);
    DestroyWindow(window);
  });
}

TEST(ThreadWatchTest, ATimerThatCannotBeSetOrASeventeenthChangesNothing) {
  OnNewThread([] {
    const HWND window = CreatePlainWindow(TimerWindowProc);
    ASSERT_NE(nullptr, window);
    DebugOutput output;
    // The platform refuses a timer on another thread's window.
    EXPECT_EQ(0u, SetOwnTimer(GetDesktopWindow(), 1, 10, OtherProcedure));
    for (UINT_PTR id = 1; id <= 16; ++id) {
      ASSERT_NE(0u, SetOwnTimer(window, id, USER_TIMER_MAXIMUM, id == 5 ? OwnProcedure : Filler));
    }
    // The same window and identifier again takes no new place.
    ASSERT_NE(0u, SetOwnTimer(window, 5, USER_TIMER_MAXIMUM, OwnProcedure));
    output.Take();
    SetLastError(0);
    EXPECT_EQ(0u, SetOwnTimer(window, 17, 10, OtherProcedure));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_QUOTA), GetLastError());
    const std::vector<std::string> lines = output.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("SetOwnTimer")) << lines[0];
    EXPECT_FALSE(KillTimer(window, 17));  // no timer was set

    EXPECT_TRUE(
        PostedAndRun(window, {{1, OtherProcedure}, {17, OtherProcedure}, {5, OtherProcedure}}, 82));
    EXPECT_TRUE(otherCalls.empty());
    EXPECT_EQ(std::vector<UINT_PTR>{5}, ownCalls);

    // A killed timer's place is free, and a destroyed window's.
    ASSERT_TRUE(KillOwnTimer(window, 16));
    EXPECT_NE(0u, SetOwnTimer(window, 17, USER_TIMER_MAXIMUM, OwnProcedure));
    EXPECT_EQ(0u, SetOwnTimer(window, 18, USER_TIMER_MAXIMUM, OwnProcedure));
    DestroyWindow(window);
    const HWND next = CreatePlainWindow(TimerWindowProc);
    ASSERT_NE(nullptr, next);
    EXPECT_NE(0u, SetOwnTimer(next, 1, USER_TIMER_MAXIMUM, OwnProcedure));
    DestroyWindow(next);
  });
}

}  // namespace
