// The thread's message loop: it ends on WM_QUIT with its code, after
// translating and dispatching what was queued in front of it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/TKeyTable.h>
#include <MenuDemo/TLoopFilters.h>

#include "ImportSlot.h"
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

// GetMessageA as the platform answers it, but failing (-1, the record left
// as it was) at the calls the row names: Wine fails it for a message sent
// from another process that is too large.
const ImportPatch* getMessagePatch = nullptr;
int getMessageCalls = 0;
int failFrom = 0;   // the first failing call, counted from 1
int failCount = 0;  // how many in a row fail from there

BOOL WINAPI FailingGetMessage(LPMSG message, HWND window, UINT first, UINT last) {
  ++getMessageCalls;
  if (getMessageCalls >= failFrom && getMessageCalls < failFrom + failCount) return -1;
  return getMessagePatch->Real<decltype(&FailingGetMessage)>()(message, window, first, last);
}

// A failed GetMessageA dispatches nothing, neither the message before it
// nor a record never filled, and the loop goes on; only a failure that
// persists ends it, with its own code, and a WM_QUIT that names a window
// (PostQuitMessage never does) does not end it at all; the same for the
// keyed form, which shares the loop.
TEST(MessageLoopTest, AFailedGetMessageDispatchesNothingAndOnlyAPersistingOneEndsTheLoop) {
  ImportPatch patch("user32.dll", "GetMessageA", reinterpret_cast<void*>(&FailingGetMessage));
  getMessagePatch = &patch;
  ASSERT_TRUE(patch.Installed());
  const struct {
    const char* name;
    int failFrom;
    int failCount;
    bool quitToWindow;
    int expected;
  } rows[] = {
      {"no failure", 1, 0, false, 4},
      {"the first call fails", 1, 1, false, 4},
      {"the call after the first message fails", 2, 1, false, 4},
      {"a few calls in a row fail", 2, MessageLoopFailuresInARow - 1, false, 4},
      {"every call fails", 1, 1 << 30, false, MessageLoopFailedExitCode},
      {"a WM_QUIT posted to a window comes first", 1, 0, true, 4},
  };
  HWND window = CreatePlainWindow(RecordingProc, "failing");
  ASSERT_NE(nullptr, window);
  TKeyTable keys;
  ASSERT_TRUE(keys.Add(VK_F5, 0, 100));
  TLoopFilters filters;
  filters.SetKeys(window, &keys);
  for (const bool keyed : {false, true})
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (keyed ? ", the keyed loop" : ", the plain loop"));
      arrivals.clear();
      getMessageCalls = 0;
      failFrom = row.failFrom;
      failCount = row.failCount;
      if (row.quitToWindow) PostMessageA(window, WM_QUIT, 77, 0);
      PostMessageA(window, FirstProbe, 1, 0);
      PostMessageA(window, SecondProbe, 2, 0);
      PostQuitMessage(4);
      EXPECT_EQ(row.expected, keyed ? RunMessageLoopWith(filters) : RunMessageLoop());
      const std::vector<Arrival> expected =
          row.expected == 4
              ? std::vector<Arrival>{{window, FirstProbe, 1}, {window, SecondProbe, 2}}
              : std::vector<Arrival>{};
      EXPECT_EQ(expected, arrivals);
      // What a loop that gave up left queued.
      failCount = 0;
      MSG left;
      while (PeekMessageA(&left, nullptr, FirstProbe, SecondProbe, PM_REMOVE) ||
             PeekMessageA(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
      }
    }
  DestroyWindow(window);
}

}  // namespace
