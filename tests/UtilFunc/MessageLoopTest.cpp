// The thread's message loop: it ends on WM_QUIT with its code, after
// translating and dispatching what was queued in front of it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include <MenuDemo/MessageLoop.h>

#include "TestWindows.h"

using namespace MenuDemo;

namespace {

const UINT FirstProbe = WM_APP + 1;
const UINT SecondProbe = WM_APP + 2;

struct Arrival {
  HWND window;
  UINT message;
  WPARAM wParam;
  bool operator==(const Arrival& other) const {
    return window == other.window && message == other.message && wParam == other.wParam;
  }
};
std::vector<Arrival> arrivals;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == FirstProbe || message == SecondProbe || message == WM_CHAR)
    arrivals.push_back({window, message, wParam});
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(MessageLoopTest, ReturnsTheQuitCode) {
  const int codes[] = {3, 0, -1, 0x7fffffff};
  for (int code : codes) {
    SCOPED_TRACE("exit code " + std::to_string(code));
    PostQuitMessage(code);
    EXPECT_EQ(code, RunMessageLoop());
  }
}

TEST(MessageLoopTest, DispatchesEverythingQueuedBeforeQuitting) {
  arrivals.clear();
  HWND first = CreatePlainWindow(RecordingProc, "first");
  HWND second = CreatePlainWindow(RecordingProc, "second");
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);

  PostMessageA(first, FirstProbe, 1, 0);
  PostMessageA(second, SecondProbe, 2, 0);
  PostMessageA(first, SecondProbe, 3, 0);
  PostQuitMessage(5);
  EXPECT_EQ(5, RunMessageLoop());

  const std::vector<Arrival> expected = {
      {first, FirstProbe, 1}, {second, SecondProbe, 2}, {first, SecondProbe, 3}};
  EXPECT_EQ(expected, arrivals);
  DestroyWindow(second);
  DestroyWindow(first);
}

// A key press that reaches the window as a character proves that each
// message went through TranslateMessage before it was dispatched.
TEST(MessageLoopTest, TranslatesKeysIntoCharacters) {
  arrivals.clear();
  HWND window = CreatePlainWindow(RecordingProc, "keys");
  ASSERT_NE(nullptr, window);

  PostMessageA(window, WM_KEYDOWN, 'A', 1);
  PostQuitMessage(0);
  EXPECT_EQ(0, RunMessageLoop());

  ASSERT_EQ(1u, arrivals.size());
  EXPECT_EQ(window, arrivals[0].window);
  EXPECT_EQ(static_cast<UINT>(WM_CHAR), arrivals[0].message);
  EXPECT_EQ(static_cast<WPARAM>('a'), arrivals[0].wParam);
  DestroyWindow(window);
}

}  // namespace
