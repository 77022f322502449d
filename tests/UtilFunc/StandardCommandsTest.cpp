// The standard command handler on real windows: Exit destroys the window
// named in Msg, Test runs the caller's action with it, About shows the
// modal About box owned by it; any notification code but 0 does nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include <MenuDemo/StandardCommands.h>

#include "ImportSlot.h"
#include "MessageBoxWatcher.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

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
      EXPECT_EQ(AboutCaption, box.caption);
      EXPECT_EQ(AboutText, box.text);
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

BOOL CALLBACK CollectBox(HWND window, LPARAM boxes) {
  if (ClassNameOf(window) == "#32770" && IsWindowVisible(window)) {
    reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(window);
  }
  return TRUE;
}

std::vector<HWND> BoxesOfThisThread() {
  std::vector<HWND> boxes;
  EnumThreadWindows(GetCurrentThreadId(), CollectBox, reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

// Whether upper comes before lower in the Z order.
bool IsAbove(HWND upper, HWND lower) {
  for (HWND below = GetWindow(upper, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT)) {
    if (below == lower) return true;
  }
  return false;
}

// What the About commands that met an open box found and left.
struct Stock {
  HWND bystander = nullptr;
  int nested = 0;          // About commands that came while a box was open
  int bystanderOnTop = 0;  // of them, how many found the bystander over the box
  int boxOnTop = 0;        // and how many left the box over the bystander
  // At TakeStock: the dialog windows of this thread, the first one's owner
  // and caption.
  std::vector<HWND> boxes;
  HWND owner = nullptr;
  std::string caption;
};
Stock stock;

// A window whose commands go to the handler, as the program's do. An About
// that meets an open box first puts the bystander over it, and the Z order
// is read right before and after the handler, with no message taken in
// between: the X server's notices of other programs' windows, which may
// restack this program's windows, come only with messages.
LRESULT CALLBACK CommandWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COMMAND) return DefWindowProcA(window, message, wParam, lParam);
  const std::vector<HWND> boxes = BoxesOfThisThread();
  const bool nested = LOWORD(wParam) == AboutCommand && boxes.size() == 1;
  if (nested) {
    ++stock.nested;
    SetWindowPos(stock.bystander, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (IsAbove(stock.bystander, boxes[0])) ++stock.bystanderOnTop;
  }
  MessageRecord record{WindowToMsgField(window), wParam, lParam, 0};
  HandleStandardCommand(record, RecordingAction);
  if (nested && IsAbove(boxes[0], stock.bystander)) ++stock.boxOnTop;
  return 0;
}

// Steps posted to a helper window, which the About box's modal loop runs
// in their turn among the commands.
enum Step : UINT {
  TakeStock = WM_APP + 1,
  CloseBoxes,
  GiveTheFrontAway,
  PostAbout,
  PostAboutBeforeTest
};
// The About commands PostAboutBeforeTest posts, each with a Test! behind it.
constexpr WPARAM FreshBeforeTest = 3;

// A window of another thread, which takes the front from the box as another
// program's window would: the layer tells its own windows by their thread.
struct Rival {
  HWND window = nullptr;
  HANDLE ready = nullptr;
};

LRESULT CALLBACK RivalWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

DWORD WINAPI RivalThread(LPVOID parameter) {
  auto* rival = static_cast<Rival*>(parameter);
  rival->window = CreatePlainWindow(RivalWindow, "rival");
  SetEvent(rival->ready);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}

// What a flood of About commands did with the open box.
struct Flood {
  HWND target = nullptr;
  HWND steps = nullptr;
  HWND rival = nullptr;
  int forwards = 0;  // SetForegroundWindow calls on a box
  // Of them, for the commands queued at the start that found no window of
  // this thread over the box.
  int uncoveredForwardsFromTheFlood = 0;
  // The About commands posted one at a time after the flood: whether one is
  // next; of them, those that found the box behind (covered or not active),
  // and those that brought it forward where it was in front, or left it
  // behind.
  bool freshNext = false;
  int fresh = 0;
  int freshFoundItBehind = 0;
  int freshMisjudged = 0;
  // Of them, those with a Test! queued behind them, and of those the ones
  // that found the box behind.
  bool testBehind = false;
  int beforeTest = 0;
  int beforeTestFoundItBehind = 0;
};
Flood flood;
ImportPatch* foregroundPatch = nullptr;
ImportPatch* foregroundReadPatch = nullptr;
// What the last GetForegroundWindow call answered: after the handler, what
// the handler itself read, however other programs moved the front since.
HWND foregroundRead = nullptr;

HWND WINAPI RecordingGetForegroundWindow() {
  foregroundRead = foregroundReadPatch->Real<HWND(WINAPI*)()>()();
  return foregroundRead;
}

BOOL WINAPI CountingSetForegroundWindow(HWND window) {
  if (ClassNameOf(window) == "#32770") {
    ++flood.forwards;
  }
  return foregroundPatch->Real<BOOL(WINAPI*)(HWND)>()(window);
}

LRESULT CALLBACK StepWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TakeStock:
      stock.boxes = BoxesOfThisThread();
      if (!stock.boxes.empty()) {
        stock.owner = GetWindow(stock.boxes[0], GW_OWNER);
        stock.caption = CaptionOf(stock.boxes[0]);
      }
      return 0;
    case CloseBoxes:
      for (const HWND box : BoxesOfThisThread()) PostMessageA(box, WM_COMMAND, IDOK, 0);
      return 0;
    case GiveTheFrontAway:
      SetForegroundWindow(flood.rival);
      return 0;
    case PostAbout:
      // wParam: how many more to post after this one.
      flood.freshNext = true;
      PostMessageA(flood.target, WM_COMMAND, MAKEWPARAM(AboutCommand, 0), 0);
      PostMessageA(window, wParam ? PostAbout : PostAboutBeforeTest,
                   wParam ? wParam - 1 : FreshBeforeTest - 1, 0);
      return 0;
    case PostAboutBeforeTest:
      // The front given to the rival, then an About with a Test! queued
      // behind it: only a queued About leaves the forward to a later one.
      SetForegroundWindow(flood.rival);
      flood.freshNext = true;
      flood.testBehind = true;
      PostMessageA(flood.target, WM_COMMAND, MAKEWPARAM(AboutCommand, 0), 0);
      PostMessageA(flood.target, WM_COMMAND, MAKEWPARAM(TestCommand, 0), 0);
      PostMessageA(window, wParam ? PostAboutBeforeTest : CloseBoxes, wParam ? wParam - 1 : 0, 0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// About while its box is open, as a queue of posted About commands meets
// it: each box's modal loop would run the next command and open a box in
// the box, until the stack ran out. The open box comes to the front
// instead, and it is the only one.
TEST(StandardCommandsTest, AboutWhileItsBoxIsOpenBringsThatBoxForwardAndOpensNoOther) {
  stock = Stock{};
  const HWND target = CreatePlainWindow(CommandWindow, "target");
  const HWND steps = CreatePlainWindow(StepWindow, "steps");
  stock.bystander = CreatePlainWindow(nullptr, "bystander");
  ASSERT_NE(nullptr, target);
  ASSERT_NE(nullptr, steps);
  ASSERT_NE(nullptr, stock.bystander);
  PumpMessages();

  // The sent About opens the box; its modal loop runs the posted ones and
  // the steps.
  constexpr int Posted = 3;
  for (int i = 0; i < Posted; ++i) {
    PostMessageA(target, WM_COMMAND, MAKEWPARAM(AboutCommand, 0), 0);
  }
  PostMessageA(steps, TakeStock, 0, 0);
  PostMessageA(steps, CloseBoxes, 0, 0);
  SendMessageA(target, WM_COMMAND, MAKEWPARAM(AboutCommand, 0), 0);

  EXPECT_EQ(Posted, stock.nested);
  // Without the bystander over the box the box could not be seen to come
  // back.
  ASSERT_EQ(stock.nested, stock.bystanderOnTop);
  ASSERT_EQ(1u, stock.boxes.size());
  EXPECT_EQ(target, stock.owner);
  EXPECT_EQ(AboutCaption, stock.caption);
  EXPECT_EQ(stock.nested, stock.boxOnTop);
  EXPECT_TRUE(BoxesOfThisThread().empty());

  // Once the box is closed About opens one again.
  MessageBoxWatcher watcher;
  SendMessageA(target, WM_COMMAND, MAKEWPARAM(AboutCommand, 0), 0);
  EXPECT_EQ(1, watcher.Count());
  watcher.Stop();

  DestroyWindow(target);
  DestroyWindow(steps);
  DestroyWindow(stock.bystander);
  PumpMessages();
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

// Whether a visible window of this thread lies over the window: the
// thread's windows in one list from the server, top first, so the reading
// is one moment's.
bool IsUnderAWindowOfThisThread(HWND window) {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  for (const HWND above : windows) {
    if (above == window) return false;
    if (IsWindowVisible(above)) return true;
  }
  return false;
}

// Each About that meets the open box is judged by what it found: the box
// under a window of this thread (the display may restack the program's
// windows), read right before the handler with no message taken in
// between; or active, as the handler read it itself; or neither.
LRESULT CALLBACK FloodedWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COMMAND) return DefWindowProcA(window, message, wParam, lParam);
  const bool fresh = flood.freshNext;
  const bool testBehind = flood.testBehind;
  flood.freshNext = false;
  flood.testBehind = false;
  const std::vector<HWND> boxes = BoxesOfThisThread();
  const bool covered = boxes.size() == 1 && IsUnderAWindowOfThisThread(boxes[0]);
  const int before = flood.forwards;
  foregroundRead = nullptr;
  MessageRecord record{WindowToMsgField(window), wParam, lParam, 0};
  HandleStandardCommand(record, RecordingAction);
  const bool forwarded = flood.forwards != before;
  const bool inFront = boxes.size() == 1 && !covered && foregroundRead == boxes[0];
  if (fresh) {
    ++flood.fresh;
    flood.freshFoundItBehind += !inFront;
    flood.freshMisjudged += inFront == forwarded;
    flood.beforeTest += testBehind;
    flood.beforeTestFoundItBehind += testBehind && !inFront;
  } else if (boxes.size() == 1 && forwarded && !covered) {
    ++flood.uncoveredForwardsFromTheFlood;
  }
  return 0;
}

// A flood of About commands (any process can post them) while the box is
// open: each one that would change nothing brings nothing forward, since a
// forward costs round trips to the server and the display. The box still
// comes forward once another program's window took the front, for the last
// command of those queued: the others leave it to the next, so two programs
// each given a flood do not take the front from each other at every command.
// A Test! queued behind an About defers nothing. Takes the front: the rival
// takes it from the box, and the box takes it back.
TEST(StandardCommandsTest, AFloodOfAboutCommandsBringsTheBoxForwardOnlyWhenThatChangesSomething) {
  constexpr int Batch = 300;
  flood = Flood{};
  Rival rival;
  rival.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const HANDLE thread = CreateThread(nullptr, 0, RivalThread, &rival, 0, nullptr);
  ASSERT_NE(nullptr, thread);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(rival.ready, HangGuardMilliseconds));
  ASSERT_NE(nullptr, rival.window);
  flood.rival = rival.window;
  flood.target = CreatePlainWindow(FloodedWindow, "flooded");
  flood.steps = CreatePlainWindow(StepWindow, "flood steps");
  ASSERT_NE(nullptr, flood.target);
  ASSERT_NE(nullptr, flood.steps);
  // Out of the Z order: only the box's owner could lie over the box.
  SetParent(flood.steps, HWND_MESSAGE);
  PumpMessages();
  ImportPatch patch("user32.dll", "SetForegroundWindow",
                    reinterpret_cast<void*>(CountingSetForegroundWindow));
  ASSERT_TRUE(patch.Installed());
  foregroundPatch = &patch;
  ImportPatch readPatch("user32.dll", "GetForegroundWindow",
                        reinterpret_cast<void*>(RecordingGetForegroundWindow));
  ASSERT_TRUE(readPatch.Installed());
  foregroundReadPatch = &readPatch;

  const auto postFlood = [] {
    for (int i = 0; i < Batch; ++i) {
      PostMessageA(flood.target, WM_COMMAND, MAKEWPARAM(AboutCommand, 0), 0);
    }
  };
  // All queued before the box opens, with the rival taking the front twice
  // among them: of the queued commands, only the last can bring the box
  // forward from behind another program's window, however often it is
  // taken. Then each About posted afterwards, one at a time (PostAbout),
  // brings it back where it finds it behind, and leaves it alone where it
  // finds it in front. Other programs on the desktop may take or keep the
  // front at any time (the suites of the other builds run beside this one),
  // so the count is a bound, and each later About is judged by what it found.
  postFlood();
  PostMessageA(flood.steps, GiveTheFrontAway, 0, 0);
  postFlood();
  PostMessageA(flood.steps, GiveTheFrontAway, 0, 0);
  postFlood();
  constexpr int Fresh = 5;
  PostMessageA(flood.steps, PostAbout, Fresh - 1, 0);
  SendMessageA(flood.target, WM_COMMAND, MAKEWPARAM(AboutCommand, 0), 0);
  foregroundPatch = nullptr;
  foregroundReadPatch = nullptr;

  EXPECT_LE(flood.uncoveredForwardsFromTheFlood, 1)
      << "forwards for " << 3 * Batch << " queued commands";
  EXPECT_EQ(Fresh + static_cast<int>(FreshBeforeTest), flood.fresh);
  EXPECT_EQ(0, flood.freshMisjudged)
      << "of " << flood.fresh << " About commands posted one at a time, "
      << flood.freshFoundItBehind << " finding the box behind";
  EXPECT_EQ(static_cast<int>(FreshBeforeTest), flood.beforeTest);
  // Without one that found the box behind, the Test! behind them would
  // prove nothing: the rival took the front right before each.
  EXPECT_GT(flood.beforeTestFoundItBehind, 0);
  EXPECT_TRUE(BoxesOfThisThread().empty());

  DestroyWindow(flood.target);
  DestroyWindow(flood.steps);
  PumpMessages();
  PostMessageA(rival.window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, HangGuardMilliseconds));
  CloseHandle(thread);
  CloseHandle(rival.ready);
}

}  // namespace
