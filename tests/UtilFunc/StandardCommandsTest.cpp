// The standard command handler on real windows: Exit destroys the window
// named in Msg, Test runs the caller's action with it, About shows the
// modal About box owned by it; any notification code but 0 does nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include <MenuDemo/StandardCommands.h>

#include "MessageBoxWatcher.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

const char ExpectedCaption[] = "About ...";
const char ExpectedText[] =
    "MenuDemo\r\rMenus built and changed at run time\r"
    "through a thin object layer over the Windows API.";
constexpr LRESULT ResultSentinel = static_cast<LRESULT>(0x5A5A5A5A);

int actionCalls = 0;
HWND actionWindow = nullptr;

void RecordingAction(HWND window) {
  ++actionCalls;
  actionWindow = window;
}

struct CommandCase {
  const char* name;
  UINT id;
  UINT code;
  bool withControl;  // LParam carries a control handle
  bool destroys;
  int actionCalls;
  int boxes;
};

TEST(StandardCommandsTest, ActsOnlyOnCodeZeroAndOnlyOnTheWindowInMsg) {
  const CommandCase cases[] = {
      {"Exit, menu", ExitCommand, 0, false, true, 0, 0},
      {"Exit, code 0 from a control", ExitCommand, 0, true, true, 0, 0},
      {"Exit, accelerator", ExitCommand, 1, false, false, 0, 0},
      {"Exit, notification 0x8000", ExitCommand, 0x8000, true, false, 0, 0},
      {"Test, menu", TestCommand, 0, false, false, 1, 0},
      {"Test, code 0 from a control", TestCommand, 0, true, false, 1, 0},
      {"Test, accelerator", TestCommand, 1, false, false, 0, 0},
      {"About, menu", AboutCommand, 0, false, false, 0, 1},
      {"About, code 0 from a control", AboutCommand, 0, true, false, 0, 1},
      {"About, accelerator", AboutCommand, 1, false, false, 0, 0},
      {"About, notification 0xFFFF", AboutCommand, 0xFFFF, false, false, 0, 0},
      {"199", 199, 0, false, false, 0, 0},
      {"203", 203, 0, false, false, 0, 0},
      {"0", 0, 0, false, false, 0, 0},
      {"0xFFFF", 0xFFFF, 0, false, false, 0, 0},
      // 200 and 202 plus 65536: the identifier is only the low half.
      {"Exit in the high half", 0, ExitCommand, false, false, 0, 0},
  };
  for (const CommandCase& row : cases) {
    SCOPED_TRACE(row.name);
    const HWND target = CreatePlainWindow(nullptr, "target");
    // Created last, so it is the active window: the handler must act on Msg
    // and not on whatever window happens to be in front.
    const HWND bystander = CreatePlainWindow(nullptr, "bystander");
    ASSERT_NE(nullptr, target);
    ASSERT_NE(nullptr, bystander);
    const LPARAM control = row.withControl ? reinterpret_cast<LPARAM>(bystander) : 0;

    MessageRecord record{WindowToMsgField(target), MAKEWPARAM(row.id, row.code), control,
                         ResultSentinel};
    const MessageRecord before = record;
    actionCalls = 0;
    actionWindow = nullptr;

    MessageBoxWatcher watcher;
    HandleStandardCommand(record, RecordingAction);
    // Modal: a box was shown and closed before the call returned.
    const int boxesDuringCall = watcher.Count();
    const std::vector<SeenBox> boxes = watcher.Stop();

    EXPECT_EQ(row.boxes, boxesDuringCall);
    ASSERT_EQ(static_cast<size_t>(row.boxes), boxes.size());
    for (const SeenBox& box : boxes) {
      EXPECT_EQ(ExpectedCaption, box.caption);
      EXPECT_EQ(ExpectedText, box.text);
      EXPECT_EQ(target, box.owner);
      EXPECT_EQ(std::vector<std::string>{"OK"}, box.buttons);
    }
    EXPECT_EQ(row.destroys, !IsWindow(target));
    EXPECT_TRUE(IsWindow(bystander));
    EXPECT_EQ(row.actionCalls, actionCalls);
    if (row.actionCalls > 0) {
      EXPECT_EQ(target, actionWindow);
    }

    EXPECT_EQ(before.Msg, record.Msg);
    EXPECT_EQ(before.WParam, record.WParam);
    EXPECT_EQ(before.LParam, record.LParam);
    EXPECT_EQ(before.Result, record.Result);

    if (IsWindow(target)) DestroyWindow(target);
    DestroyWindow(bystander);
    PumpMessages();
  }
}

int destroyMessages = 0;

LRESULT CALLBACK CountingDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) ++destroyMessages;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(StandardCommandsTest, ExitHasDestroyedTheWindowByTheTimeItReturns) {
  destroyMessages = 0;
  const HWND window = CreatePlainWindow(CountingDestroy);
  ASSERT_NE(nullptr, window);
  MessageRecord record{WindowToMsgField(window), MAKEWPARAM(ExitCommand, 0), 0, 0};
  HandleStandardCommand(record, RecordingAction);
  // No message pumped in between: the teardown ran inside the call.
  EXPECT_EQ(1, destroyMessages);
  EXPECT_FALSE(IsWindow(window));
  PumpMessages();
}

}  // namespace
