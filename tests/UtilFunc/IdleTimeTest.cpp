// The loop's idle time: the thread's idle handlers run when its queue has
// emptied, once for a batch of messages however long, in the order they
// were added, in both forms of the loop; handlers added or removed while
// they run; and the handlers that cannot be.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include <MenuDemo/IdleTime.h>
#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/TLoopFilters.h>

#include "DebugOutput.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

const UINT Probe = WM_APP + 7;
std::vector<std::string> events;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == Probe) events.push_back("message " + std::to_string(wParam));
  return DefWindowProcA(window, message, wParam, lParam);
}

struct Batches {
  HWND window;
  int runs = 0;
};

// The first run posts a batch of five; the second ends the loop.
void PostOneBatch(void* data) {
  auto& batches = *static_cast<Batches*>(data);
  events.push_back("idle");
  if (++batches.runs == 1) {
    for (WPARAM at = 1; at <= 5; ++at) PostMessageA(batches.window, Probe, at, 0);
    return;
  }
  RemoveIdleHandler(&PostOneBatch, data);
  PostQuitMessage(4);
}

TEST(IdleTimeTest, RunsOnceForEachBatchOnceTheQueueIsEmpty) {
  const HWND window = CreatePlainWindow(RecordingProc, "idle time");
  ASSERT_NE(nullptr, window);
  TLoopFilters filters;
  for (bool keyed : {false, true}) {
    SCOPED_TRACE(keyed ? "the keyed loop" : "the plain loop");
    events.clear();
    Batches batches{window};
    ASSERT_TRUE(AddIdleHandler(&PostOneBatch, &batches));
    EXPECT_EQ(4, keyed ? RunMessageLoopWith(filters) : RunMessageLoop());
    const std::vector<std::string> expected{"idle",      "message 1", "message 2", "message 3",
                                            "message 4", "message 5", "idle"};
    EXPECT_EQ(expected, events);
  }
  DestroyWindow(window);
}

// A: the first run removes B, adds C and posts a message, for another
// idle time; the second removes A itself and ends the loop. C runs from
// the second on.
void HandlerA(void*);
void HandlerB(void*) {
  events.push_back("B");
}
void HandlerC(void*) {
  events.push_back("C");
}
void HandlerA(void* data) {
  events.push_back("A");
  int& runs = *static_cast<int*>(data);
  if (++runs == 1) {
    EXPECT_TRUE(RemoveIdleHandler(&HandlerB, nullptr));
    EXPECT_TRUE(AddIdleHandler(&HandlerC, nullptr));
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    return;
  }
  EXPECT_TRUE(RemoveIdleHandler(&HandlerA, data));
  PostQuitMessage(0);
}

TEST(IdleTimeTest, HandlersRunInTheirOrderAndMayChangeTheListWhileTheyRun) {
  events.clear();
  int runs = 0;
  ASSERT_TRUE(AddIdleHandler(&HandlerA, &runs));
  ASSERT_TRUE(AddIdleHandler(&HandlerB, nullptr));
  EXPECT_EQ(0, RunMessageLoop());
  const std::vector<std::string> expected{"A", "A", "C"};
  EXPECT_EQ(expected, events);
  EXPECT_TRUE(RemoveIdleHandler(&HandlerC, nullptr));
  EXPECT_FALSE(RemoveIdleHandler(&HandlerC, nullptr));
}

void Nothing(void*) {}

TEST(IdleTimeTest, HandlersThatCannotBeAreRefused) {
  DebugOutput output;
  EXPECT_FALSE(AddIdleHandler(nullptr, nullptr));
  int data[MostIdleHandlers + 1] = {};
  ASSERT_TRUE(AddIdleHandler(&Nothing, &data[0]));
  EXPECT_FALSE(AddIdleHandler(&Nothing, &data[0])) << "added already";
  for (int at = 1; at < MostIdleHandlers; ++at) ASSERT_TRUE(AddIdleHandler(&Nothing, &data[at]));
  EXPECT_FALSE(AddIdleHandler(&Nothing, &data[MostIdleHandlers])) << "one too many";
  for (int at = 0; at < MostIdleHandlers; ++at) EXPECT_TRUE(RemoveIdleHandler(&Nothing, &data[at]));
  EXPECT_FALSE(RemoveIdleHandler(&Nothing, &data[MostIdleHandlers]));
  const std::vector<std::string> lines = output.Take();
  ASSERT_EQ(3u, lines.size());
  for (const std::string& line : lines)
    EXPECT_EQ(0u, line.find("MenuDemo: AddIdleHandler refused"));
}

}  // namespace
