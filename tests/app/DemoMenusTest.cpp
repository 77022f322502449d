// The program's own main window, opened in this process exactly as the
// entry opens it, driven by WM_COMMAND as the menus send it, and read back
// from the platform: the bar, the drop-downs, the marks, the About box,
// the size and place on screen, and the teardown on Exit and on close.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <MenuDemo/StandardCommands.h>

#include "Application.h"
#include "DemoMenus.h"
#include "DestroyMenuCounter.h"
#include "ImportSlot.h"
#include "MenuDriver.h"
#include "MenuReadback.h"
#include "MessageBoxWatcher.h"
#include "PictureCallCounter.h"
#include "ProgramWindow.h"
#include "TestWindows.h"
#include "WindowDpiOverride.h"

namespace {

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
// The demo's command identifiers, written down here on their own so that the
// test does not take them from the code it checks.
constexpr UINT ExitId = 200;
constexpr UINT TestId = 201;
constexpr UINT AboutId = 202;
constexpr UINT Option1Id = 203;
constexpr UINT Option2Id = 204;
constexpr UINT AlphaId = 205;
constexpr UINT BetaId = 206;
constexpr UINT GammaId = 207;
constexpr UINT FirstSeparatorItemId = 208;
constexpr UINT SecondSeparatorItemId = 209;
constexpr UINT FileDropDownId = 300;
constexpr UINT HelpDropDownId = 301;
constexpr UINT OptionDropDownId = 302;
constexpr UINT CrossPictureId = 1000;
constexpr UINT CirclePictureId = 1001;
constexpr UINT MarkedItems[] = {Option1Id, Option2Id, AlphaId, BetaId, GammaId};
// The right-click menu's own separator, in front of the Option items.
constexpr UINT ContextSeparatorItemId = 210;

// The executable's file name without directories and from the first dot
// on, worked out here independently of the product's own function.
std::string OwnBaseName() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string name(path);
  const size_t slash = name.find_last_of('\\');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

LRESULT Command(HWND window, UINT id, UINT code = 0, LPARAM control = 0) {
  return SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, code), control);
}

// fState of an item found by identifier anywhere in the menu, its
// drop-downs included.
UINT StateOrUnreadable(HMENU menu, UINT id) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  if (!GetMenuItemInfoA(menu, id, FALSE, &info)) return 0xFFFFFFFF;
  return info.fState;
}

// The identifiers among the check and radio items whose item carries a mark.
std::set<UINT> MarkedIn(HMENU menu) {
  std::set<UINT> marked;
  for (UINT id : MarkedItems) {
    if (StateOrUnreadable(menu, id) & MFS_CHECKED) marked.insert(id);
  }
  return marked;
}

// The drop-down of the item with that identifier in the menu, wherever the
// item stands; null when there is no such item.
HMENU DropDownOf(HMENU menu, UINT id) {
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    const ItemReadback item = ReadItem(menu, position);
    if (item.ok && item.id == id) return item.submenu;
  }
  return nullptr;
}

class DemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = demo.handle;
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, GetMenu(window));
  }
  void TearDown() override {
    DestroyWindow(window);
    EXPECT_EQ(0, TakeQuitCode());
  }

  HMENU Bar() const { return GetMenu(window); }
  // The Option drop-down, read from the bar while it is in there.
  HMENU OptionDropDown() const { return DropDownOf(Bar(), OptionDropDownId); }

  ProgramWindow demo;
  HWND window = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(DemoWindowTest, CaptionAndClassAreTheExecutablesBaseName) {
  EXPECT_EQ(OwnBaseName(), CaptionOf(window));
  EXPECT_EQ(OwnBaseName(), ClassNameOf(window));
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(DemoWindowTest, BarStartsWithFileTestHelpAndNoOption) {
  const HMENU bar = Bar();
  EXPECT_EQ((Texts{"&File", "&Test!", "&Help"}), ItemTexts(bar));

  const ItemReadback file = ReadItem(bar, 0);
  const ItemReadback test = ReadItem(bar, 1);
  const ItemReadback help = ReadItem(bar, 2);
  EXPECT_EQ(FileDropDownId, file.id);
  EXPECT_EQ(TestId, test.id);
  EXPECT_EQ(nullptr, test.submenu);
  EXPECT_EQ(HelpDropDownId, help.id);
  ASSERT_TRUE(IsMenu(file.submenu));
  ASSERT_TRUE(IsMenu(help.submenu));
  EXPECT_EQ(Texts{"E&xit"}, ItemTexts(file.submenu));
  EXPECT_EQ(ExitId, ReadItem(file.submenu, 0).id);
  EXPECT_EQ(Texts{"&About.."}, ItemTexts(help.submenu));
  EXPECT_EQ(AboutId, ReadItem(help.submenu, 0).id);

  // Not in the bar, not even as a nested drop-down.
  for (UINT id : {Option1Id, Option2Id, AlphaId, BetaId, GammaId, FirstSeparatorItemId,
                  SecondSeparatorItemId, OptionDropDownId, CrossPictureId, CirclePictureId}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(0xFFFFFFFF, StateOrUnreadable(bar, id));
  }
}

struct OptionItem {
  UINT id;
  UINT type;
  const char* text;  // null for separators and pictures
};

TEST_F(DemoWindowTest, OptionDropDownHoldsItsItemsInOrderAllUnmarked) {
  Command(window, TestId);
  ASSERT_EQ(4, GetMenuItemCount(Bar()));
  // In front of "&Help".
  EXPECT_EQ(OptionDropDownId, ReadItem(Bar(), 2).id);
  const HMENU option = OptionDropDown();
  ASSERT_TRUE(IsMenu(option));

  const OptionItem expected[] = {
      {Option1Id, MFT_STRING, "Option&1"},
      {Option2Id, MFT_STRING, "Option&2"},
      {FirstSeparatorItemId, MFT_SEPARATOR, nullptr},
      {AlphaId, MFT_RADIOCHECK, "&Alpha"},
      {BetaId, MFT_RADIOCHECK, "&Beta"},
      {GammaId, MFT_RADIOCHECK, "&Gamma"},
      {SecondSeparatorItemId, MFT_SEPARATOR, nullptr},
      {CrossPictureId, MFT_BITMAP, nullptr},
      {CirclePictureId, MFT_BITMAP, nullptr},
  };
  ASSERT_EQ(static_cast<int>(sizeof expected / sizeof expected[0]), GetMenuItemCount(option));
  int position = 0;
  for (const OptionItem& row : expected) {
    SCOPED_TRACE(row.id);
    const ItemReadback item = ReadItem(option, position);
    ASSERT_TRUE(item.ok);
    EXPECT_EQ(row.id, item.id);
    EXPECT_EQ(row.type, item.type & (MFT_SEPARATOR | MFT_RADIOCHECK | MFT_BITMAP));
    EXPECT_EQ(0u, item.state & (MFS_CHECKED | MFS_DISABLED | MFS_GRAYED));
    if (row.text) {
      EXPECT_EQ(row.text, ItemText(option, position));
    }
    if (row.type == MFT_BITMAP) {
      // The picture is a real bitmap, 100 by 100 at 96 DPI: the resource
      // was found.
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_BITMAP;
      ASSERT_TRUE(GetMenuItemInfoA(option, static_cast<UINT>(position), TRUE, &info));
      BITMAP picture{};
      ASSERT_EQ(static_cast<int>(sizeof picture),
                GetObjectA(info.hbmpItem, sizeof picture, &picture));
      EXPECT_EQ(AtDpi(100, SessionDpi()), picture.bmWidth);
      EXPECT_EQ(AtDpi(100, SessionDpi()), picture.bmHeight);
    }
    ++position;
  }
}

TEST_F(DemoWindowTest, TestInsertsRemovesAndReinsertsOptionKeepingMarks) {
  Command(window, TestId);
  EXPECT_EQ((Texts{"&File", "&Test!", "&Option", "&Help"}), ItemTexts(Bar()));
  const HMENU option = OptionDropDown();
  ASSERT_TRUE(IsMenu(option));
  Command(window, Option1Id);
  Command(window, BetaId);
  ASSERT_EQ((std::set<UINT>{Option1Id, BetaId}), MarkedIn(Bar()));

  Command(window, TestId);
  EXPECT_EQ((Texts{"&File", "&Test!", "&Help"}), ItemTexts(Bar()));
  // Taken out, not destroyed: the drop-down and its marks live on.
  ASSERT_TRUE(IsMenu(option));
  EXPECT_EQ(9, GetMenuItemCount(option));
  EXPECT_EQ((std::set<UINT>{Option1Id, BetaId}), MarkedIn(option));

  Command(window, TestId);
  EXPECT_EQ((Texts{"&File", "&Test!", "&Option", "&Help"}), ItemTexts(Bar()));
  EXPECT_EQ(option, OptionDropDown());
  EXPECT_EQ((std::set<UINT>{Option1Id, BetaId}), MarkedIn(Bar()));

  Command(window, TestId);
  EXPECT_EQ((Texts{"&File", "&Test!", "&Help"}), ItemTexts(Bar()));
}

// Any process may take the bar off the window (SetMenu, a write to the
// window's id, which is a top-level window's menu); the next command or
// menu activation puts it back, whole, before a command changes it.
TEST_F(DemoWindowTest, TheBarTakenAwayComesBackAtTheNextCommandOrMenuActivation) {
  const HMENU bar = Bar();
  constexpr UINT UnknownCommand = 0x7777;
  const struct {
    const char* name;
    bool writeId;
    UINT message;
    WPARAM wParam;
  } rows[] = {
      {"SetMenu null, then a command", false, WM_COMMAND, UnknownCommand},
      {"SetMenu null, then WM_INITMENU", false, WM_INITMENU, 0},
      {"the id written, then Test!", true, WM_COMMAND, MenuDemo::TestCommand},
      {"the id written, then WM_INITMENU", true, WM_INITMENU, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.writeId) {
      SetWindowLongPtrA(window, GWLP_ID, 0x1234);
    } else {
      SetMenu(window, nullptr);
    }
    ASSERT_NE(bar, GetMenu(window));
    SendMessageA(window, row.message, row.wParam, 0);
    EXPECT_EQ(bar, GetMenu(window));
    EXPECT_TRUE(IsMenu(bar));
  }
  // Test! changed the bar it came back to: Option is in it.
  EXPECT_EQ((Texts{"&File", "&Test!", "&Option", "&Help"}), ItemTexts(bar));
}

TEST_F(DemoWindowTest, CheckItemsToggleEachOnItsOwn) {
  Command(window, TestId);
  Command(window, Option1Id);
  EXPECT_EQ((std::set<UINT>{Option1Id}), MarkedIn(Bar()));
  Command(window, Option1Id);
  EXPECT_EQ((std::set<UINT>{}), MarkedIn(Bar()));

  Command(window, Option2Id);
  Command(window, Option1Id);
  EXPECT_EQ((std::set<UINT>{Option1Id, Option2Id}), MarkedIn(Bar()));
  Command(window, Option1Id);
  EXPECT_EQ((std::set<UINT>{Option2Id}), MarkedIn(Bar()));
}

TEST_F(DemoWindowTest, RadioMarkMovesWithinTheGroup) {
  Command(window, TestId);
  Command(window, AlphaId);
  EXPECT_EQ((std::set<UINT>{AlphaId}), MarkedIn(Bar()));
  Command(window, BetaId);
  EXPECT_EQ((std::set<UINT>{BetaId}), MarkedIn(Bar()));
  // A radio item chosen again keeps its mark.
  Command(window, BetaId);
  EXPECT_EQ((std::set<UINT>{BetaId}), MarkedIn(Bar()));
  // The check items are outside the group.
  Command(window, Option2Id);
  Command(window, GammaId);
  EXPECT_EQ((std::set<UINT>{Option2Id, GammaId}), MarkedIn(Bar()));
}

TEST_F(DemoWindowTest, MarksChangeWhileOptionIsOutOfTheBar) {
  Command(window, TestId);
  const HMENU option = OptionDropDown();
  Command(window, TestId);
  // No menu can send these now, but the handler does not depend on the bar.
  Command(window, Option2Id);
  Command(window, AlphaId);
  EXPECT_EQ((std::set<UINT>{Option2Id, AlphaId}), MarkedIn(option));
}

// Where a WM_COMMAND comes from, as its notification code and LParam say.
enum class Sender {
  Menu,         // code 0, LParam 0
  Accelerator,  // code 1, LParam 0
  Control,      // code 0, LParam the control's handle
  // Code 1 with LParam 0xFFFFFFFF: the two add up to zero in 32 bits, yet
  // this is no menu selection.
  Wrapping,
};

// What each WM_COMMAND does to a window whose Option drop-down is in the
// bar with "Option&2" checked and "&Gamma" marked.
struct CommandCase {
  const char* name;
  UINT id;
  Sender sender;
  std::set<UINT> marked;
  bool optionInBar;
  int boxes;
  bool alive;
};

// MessageBeep calls this executable makes, with their argument, while a
// BeepRecorder is alive.
std::vector<UINT> beeps;
const ImportPatch* beepPatch = nullptr;

BOOL WINAPI RecordingMessageBeep(UINT type) {
  beeps.push_back(type);
  return beepPatch->Real<BOOL(WINAPI*)(UINT)>()(type);
}

struct BeepRecorder {
  BeepRecorder()
      : patch("user32.dll", "MessageBeep", reinterpret_cast<void*>(&RecordingMessageBeep)) {
    beeps.clear();
    beepPatch = &patch;
  }
  ImportPatch patch;
};

// MessageBeep's simple beep: all 32 bits set.
constexpr UINT SimpleBeep = 0xFFFFFFFF;

TEST(DemoCommandTest, OnlyMenuSelectionsMarkAndOnlyCodeZeroReachesTheStandardCommands) {
  const std::set<UINT> before{Option2Id, GammaId};
  const CommandCase cases[] = {
      {"Option1, menu", Option1Id, Sender::Menu, {Option1Id, Option2Id, GammaId}, true, 0, true},
      {"Option1, accelerator", Option1Id, Sender::Accelerator, before, true, 0, true},
      {"Option1, control", Option1Id, Sender::Control, before, true, 0, true},
      {"Option1, wrapping sum", Option1Id, Sender::Wrapping, before, true, 0, true},
      {"Option2, menu", Option2Id, Sender::Menu, {GammaId}, true, 0, true},
      {"Option2, accelerator", Option2Id, Sender::Accelerator, before, true, 0, true},
      {"Alpha, menu", AlphaId, Sender::Menu, {Option2Id, AlphaId}, true, 0, true},
      {"Alpha, accelerator", AlphaId, Sender::Accelerator, before, true, 0, true},
      {"Alpha, control", AlphaId, Sender::Control, before, true, 0, true},
      {"Alpha, wrapping sum", AlphaId, Sender::Wrapping, before, true, 0, true},
      {"picture B1, menu", CrossPictureId, Sender::Menu, before, true, 0, true},
      {"picture B2, menu", CirclePictureId, Sender::Menu, before, true, 0, true},
      {"picture B1, accelerator", CrossPictureId, Sender::Accelerator, before, true, 0, true},
      {"picture B2, control", CirclePictureId, Sender::Control, before, true, 0, true},
      {"first separator, menu", FirstSeparatorItemId, Sender::Menu, before, true, 0, true},
      {"Option drop-down, menu", OptionDropDownId, Sender::Menu, before, true, 0, true},
      {"Test!, menu", TestId, Sender::Menu, before, false, 0, true},
      {"Test!, accelerator", TestId, Sender::Accelerator, before, true, 0, true},
      {"Test!, control", TestId, Sender::Control, before, false, 0, true},
      {"About, menu", AboutId, Sender::Menu, before, true, 1, true},
      {"About, accelerator", AboutId, Sender::Accelerator, before, true, 0, true},
      {"About, control", AboutId, Sender::Control, before, true, 1, true},
      {"Exit, accelerator", ExitId, Sender::Accelerator, before, true, 0, true},
      {"Exit, wrapping sum", ExitId, Sender::Wrapping, before, true, 0, true},
      {"Exit, control", ExitId, Sender::Control, before, false, 0, false},
  };
  for (const CommandCase& row : cases) {
    SCOPED_TRACE(row.name);
    ProgramWindow demo;
    const HWND window = demo.handle;
    ASSERT_NE(nullptr, window);
    const HWND control = CreateWindowExA(0, "BUTTON", "control", WS_CHILD, 0, 0, 10, 10, window,
                                         nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, control);
    Command(window, TestId);
    Command(window, Option2Id);
    Command(window, GammaId);
    const HMENU option = DropDownOf(GetMenu(window), OptionDropDownId);
    ASSERT_EQ(before, MarkedIn(option));

    const UINT code = row.sender == Sender::Accelerator || row.sender == Sender::Wrapping ? 1 : 0;
    LPARAM lParam = 0;
    if (row.sender == Sender::Control) lParam = reinterpret_cast<LPARAM>(control);
    if (row.sender == Sender::Wrapping)
      lParam = static_cast<LPARAM>(static_cast<std::int32_t>(0xFFFFFFFF));

    MessageBoxWatcher watcher;
    std::vector<UINT> beeped;
    {
      BeepRecorder recorder;
      ASSERT_TRUE(recorder.patch.Installed());
      Command(window, row.id, code, lParam);
      beeped = beeps;
    }
    const int boxesDuringCall = watcher.Count();
    const std::vector<SeenBox> boxes = watcher.Stop();

    // Only a picture chosen from the menu beeps, once, the simple beep.
    const bool picture =
        (row.id == CrossPictureId || row.id == CirclePictureId) && row.sender == Sender::Menu;
    EXPECT_EQ(picture ? std::vector<UINT>{SimpleBeep} : std::vector<UINT>{}, beeped);

    EXPECT_EQ(row.boxes, boxesDuringCall);
    ASSERT_EQ(static_cast<size_t>(row.boxes), boxes.size());
    for (const SeenBox& box : boxes) {
      EXPECT_EQ(MenuDemo::AboutCaption, box.caption);
      EXPECT_EQ(MenuDemo::AboutText, box.text);
      EXPECT_EQ(window, box.owner);
    }
    EXPECT_EQ(row.alive, IsWindow(window) != FALSE);
    if (IsWindow(window)) {
      EXPECT_EQ(row.marked, MarkedIn(option));
      EXPECT_EQ(row.optionInBar ? 4 : 3, GetMenuItemCount(GetMenu(window)));
      DestroyWindow(window);
    }
    EXPECT_EQ(0, TakeQuitCode());
  }
}

// How the window goes, and where the Option drop-down is at the time.
struct TeardownCase {
  const char* name;
  int testCommands;  // 0: never inserted, 1: in the bar, 2: taken out again
  bool byClose;      // WM_CLOSE, as the close box sends it, instead of Exit
};

TEST(DemoTeardownTest, EveryMenuIsDestroyedOnceByItsOwnerAndWmQuitZeroIsPosted) {
  const TeardownCase cases[] = {
      {"Exit, Option never inserted", 0, false},  {"Exit, Option in the bar", 1, false},
      {"Exit, Option taken out again", 2, false}, {"close, Option in the bar", 1, true},
      {"close, Option taken out again", 2, true},
  };
  for (const TeardownCase& row : cases) {
    SCOPED_TRACE(row.name);
    DestroyMenuCounter counter;
    ASSERT_TRUE(counter.Installed());
    ProgramWindow demo;
    const HWND window = demo.handle;
    ASSERT_NE(nullptr, window);

    const HMENU bar = GetMenu(window);
    const HMENU file = DropDownOf(bar, FileDropDownId);
    const HMENU help = DropDownOf(bar, HelpDropDownId);
    // Never in a menu yet, so the platform cannot name it: take the object's.
    const HMENU option = OptionMenu->Menu;
    for (int i = 0; i < row.testCommands; ++i) Command(window, TestId);
    ASSERT_EQ(row.testCommands == 1 ? 4 : 3, GetMenuItemCount(bar));
    if (row.testCommands == 1) {
      ASSERT_EQ(option, DropDownOf(bar, OptionDropDownId));
    }
    for (HMENU menu : {bar, file, help, option}) ASSERT_TRUE(IsMenu(menu));

    if (row.byClose) {
      SendMessageA(window, WM_CLOSE, 0, 0);
    } else {
      Command(window, ExitId);
    }
    // Inside the call: nothing was pumped in between.
    EXPECT_FALSE(IsWindow(window));
    for (HMENU menu : {bar, file, help, option}) EXPECT_FALSE(IsMenu(menu));
    EXPECT_LE(counter.MaxCallsPerHandle(), 1);
    EXPECT_EQ(0, counter.DeadHandleCalls());
    // The window destroys its bar and the bar its drop-downs; the objects
    // destroy only what is theirs: the Option drop-down while out of the bar.
    EXPECT_EQ(0, counter.CallsFor(bar));
    EXPECT_EQ(0, counter.CallsFor(file));
    EXPECT_EQ(0, counter.CallsFor(help));
    EXPECT_EQ(row.testCommands == 1 ? 0 : 1, counter.CallsFor(option));

    EXPECT_EQ(0, TakeQuitCode());
  }
}

// The main window's size, place and visibility whenever the platform told
// it about a change, from creation on.
struct Sighting {
  UINT message;
  bool visible;  // already visible, or being shown by this message
  bool active;   // the thread's active window
  RECT window;
  RECT client;
};
std::vector<Sighting> sightings;
RECT createdAt{};
bool created = false;
std::string watchedClass;

LRESULT CALLBACK WatchMainWindow(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code != HC_ACTION || ClassNameOf(sent->hwnd) != watchedClass) {
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  if (sent->message == WM_CREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(sent->lParam);
    createdAt = {creation->x, creation->y, creation->x + creation->cx, creation->y + creation->cy};
    created = true;
  } else if (sent->message == WM_SHOWWINDOW || sent->message == WM_WINDOWPOSCHANGED) {
    // WM_SHOWWINDOW comes just before the window turns visible.
    const bool shown =
        sent->message == WM_SHOWWINDOW
            ? sent->wParam != 0
            : (reinterpret_cast<const WINDOWPOS*>(sent->lParam)->flags & SWP_SHOWWINDOW) != 0;
    Sighting seen{};
    seen.message = sent->message;
    seen.visible = shown || IsWindowVisible(sent->hwnd) != FALSE;
    seen.active = GetActiveWindow() == sent->hwnd;
    GetWindowRect(sent->hwnd, &seen.window);
    GetClientRect(sent->hwnd, &seen.client);
    sightings.push_back(seen);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Sizes are in units of 96 DPI: at 144 DPI the client area is 540 by 390.
TEST(DemoGeometryTest, FirstVisibleAt360By260ClientCentredNeverAtTheCreationDefaults) {
  ASSERT_EQ(ScreenWidth, GetSystemMetrics(SM_CXSCREEN));
  ASSERT_EQ(ScreenHeight, GetSystemMetrics(SM_CYSCREEN));
  const UINT dpi = SessionDpi();
  ASSERT_EQ(dpi, ScreenDpi());
  sightings.clear();
  created = false;
  watchedClass = OwnBaseName();
  const HHOOK hook =
      SetWindowsHookExA(WH_CALLWNDPROC, WatchMainWindow, nullptr, GetCurrentThreadId());
  ASSERT_NE(nullptr, hook);
  ProgramWindow demo;
  UnhookWindowsHookEx(hook);
  const HWND window = demo.handle;
  ASSERT_NE(nullptr, window);

  // Created at the defaults, so there was something to change.
  ASSERT_TRUE(created);
  EXPECT_EQ(200, createdAt.left);
  EXPECT_EQ(100, createdAt.top);
  EXPECT_EQ(AtDpi(300, dpi), createdAt.right - createdAt.left);
  EXPECT_EQ(AtDpi(200, dpi), createdAt.bottom - createdAt.top);

  int visibleSightings = 0;
  int hiddenChanges = 0;
  for (const Sighting& seen : sightings) {
    if (!seen.visible) {
      if (seen.message == WM_WINDOWPOSCHANGED) ++hiddenChanges;
      // Sized and placed without being activated: the showing does that.
      EXPECT_FALSE(seen.active) << "hidden change " << hiddenChanges;
      continue;
    }
    ++visibleSightings;
    SCOPED_TRACE(seen.message);
    EXPECT_EQ(AtDpi(360, dpi), seen.client.right - seen.client.left);
    EXPECT_EQ(AtDpi(260, dpi), seen.client.bottom - seen.client.top);
    const int width = seen.window.right - seen.window.left;
    const int height = seen.window.bottom - seen.window.top;
    EXPECT_EQ((ScreenWidth - width) / 2, seen.window.left);
    EXPECT_EQ((ScreenHeight - height) / 2, seen.window.top);
  }
  // Resized and moved while hidden, then shown.
  EXPECT_GE(hiddenChanges, 1);
  EXPECT_GE(visibleSightings, 1);

  ASSERT_TRUE(IsWindowVisible(window));
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(AtDpi(360, dpi), client.right);
  EXPECT_EQ(AtDpi(260, dpi), client.bottom);
  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_EQ((ScreenWidth - (frame.right - frame.left)) / 2, frame.left);
  EXPECT_EQ((ScreenHeight - (frame.bottom - frame.top)) / 2, frame.top);

  DestroyWindow(window);
  EXPECT_EQ(0, TakeQuitCode());
}

// The bitmap resources, as the program loads them: by name from the module.
struct PixelCase {
  int x;
  int y;
  COLORREF colour;
};

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 128, 0);
constexpr COLORREF White = RGB(255, 255, 255);

// Top-down 32-bit copy of a bitmap's pixels, as COLORREFs.
std::vector<COLORREF> PixelsOf(HBITMAP bitmap, int width, int height) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> raw(static_cast<size_t>(width) * height);
  const HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, height, raw.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != height) return {};
  std::vector<COLORREF> pixels;
  pixels.reserve(raw.size());
  for (DWORD value : raw)
    pixels.push_back(RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF));
  return pixels;
}

struct ResourceCase {
  const char* name;
  COLORREF ink;  // the one colour besides white
  std::vector<PixelCase> pixels;
};

TEST(DemoBitmapTest, ResourcesAre100By100PicturesOnWhite) {
  const ResourceCase cases[] = {
      {"B1",
       Red,
       {
           // Both strokes run corner to corner and cross in the middle.
           {0, 0, Red},
           {99, 99, Red},
           {99, 0, Red},
           {0, 99, Red},
           {50, 50, Red},
           {20, 20, Red},
           {79, 20, Red},
           {30, 70, Red},
           {70, 70, Red},
           // 12 pixels along a row: six each side of the diagonal.
           {14, 20, Red},
           {25, 20, Red},
           {13, 20, White},
           {26, 20, White},
           // Between and beside the strokes.
           {50, 5, White},
           {50, 94, White},
           {5, 50, White},
           {94, 50, White},
           {50, 30, White},
       }},
      {"B2",
       Green,
       {
           // The ring crosses the axes about 42 pixels from the centre.
           {92, 50, Green},
           {7, 50, Green},
           {50, 92, Green},
           {50, 7, Green},
           {79, 79, Green},
           {20, 20, Green},
           // Inside, outside and the corners.
           {50, 50, White},
           {50, 30, White},
           {97, 50, White},
           {2, 50, White},
           {0, 0, White},
           {99, 99, White},
           {99, 0, White},
       }},
  };
  for (const ResourceCase& row : cases) {
    SCOPED_TRACE(row.name);
    const HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), row.name);
    ASSERT_NE(nullptr, bitmap);
    BITMAP picture{};
    ASSERT_EQ(static_cast<int>(sizeof picture), GetObjectA(bitmap, sizeof picture, &picture));
    EXPECT_EQ(100, picture.bmWidth);
    EXPECT_EQ(100, picture.bmHeight);
    const std::vector<COLORREF> pixels = PixelsOf(bitmap, 100, 100);
    ASSERT_EQ(100u * 100u, pixels.size());
    for (const PixelCase& pixel : row.pixels) {
      SCOPED_TRACE(testing::Message() << "(" << pixel.x << ", " << pixel.y << ")");
      EXPECT_EQ(pixel.colour, pixels[static_cast<size_t>(pixel.y) * 100 + pixel.x]);
    }
    // Nothing but the picture's colour and white.
    int inked = 0;
    int others = 0;
    for (COLORREF colour : pixels) {
      if (colour == row.ink) {
        ++inked;
      } else if (colour != White) {
        ++others;
      }
    }
    EXPECT_EQ(0, others);
    EXPECT_GT(inked, 1000);
    DeleteObject(bitmap);
  }
}

// The picture that the item with the identifier shows, and its size.
struct PictureReadback {
  HBITMAP bitmap = nullptr;
  int width = 0;
  int height = 0;
};
PictureReadback PictureOf(HMENU menu, UINT id) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_BITMAP;
  PictureReadback picture;
  if (!GetMenuItemInfoA(menu, id, FALSE, &info)) return picture;
  picture.bitmap = info.hbmpItem;
  BITMAP size{};
  if (GetObjectA(picture.bitmap, sizeof size, &size) == static_cast<int>(sizeof size)) {
    picture.width = size.bmWidth;
    picture.height = size.bmHeight;
  }
  return picture;
}

// Wine keeps only the low 16 bits of an MFT_BITMAP item's bitmap handle,
// the object's place in the GDI table, and reads that back. Among live
// objects those bits are unique: the one of the candidates the read-back
// handle names, or null for none.
HBITMAP Identify(HBITMAP readBack, const std::vector<HBITMAP>& candidates) {
  const auto bits = reinterpret_cast<std::uintptr_t>(readBack);
  for (const HBITMAP candidate : candidates) {
    if (GetObjectType(candidate) == 0) continue;  // deleted: its place may be taken
    const auto full = reinterpret_cast<std::uintptr_t>(candidate);
    if (full == bits || (bits <= 0xFFFF && (full & 0xFFFF) == bits)) return candidate;
  }
  return nullptr;
}

// Share of the pixels nearer the ink colour than white (a scaled copy may
// smooth the edges); -1 if the pixels cannot be read.
double InkShare(HBITMAP bitmap, int width, int height, COLORREF ink) {
  const std::vector<COLORREF> pixels = PixelsOf(bitmap, width, height);
  if (pixels.empty()) return -1;
  const auto distance = [](COLORREF a, COLORREF b) {
    const int red = GetRValue(a) - GetRValue(b);
    const int green = GetGValue(a) - GetGValue(b);
    const int blue = GetBValue(a) - GetBValue(b);
    return red * red + green * green + blue * blue;
  };
  int inked = 0;
  for (COLORREF colour : pixels) {
    if (distance(colour, ink) < distance(colour, White)) ++inked;
  }
  return static_cast<double>(inked) / static_cast<double>(pixels.size());
}

struct PictureItem {
  const char* name;
  UINT id;
  const HBITMAP* resource;  // the program's global, read when used
  COLORREF ink;
};
const PictureItem PictureItems[] = {
    {"B1", CrossPictureId, &CrossBitmap, Red},
    {"B2", CirclePictureId, &CircleBitmap, Green},
};

// At 96 DPI the items show the resource bitmaps themselves; at any other
// DPI copies scaled from them, the same picture at the scaled size.
TEST_F(DemoWindowTest, PicturesAreTheResourceBitmapsAt96DpiAndScaledCopiesElse) {
  const UINT dpi = SessionDpi();
  ASSERT_EQ(dpi, ScreenDpi());
  Command(window, TestId);
  const HMENU option = OptionDropDown();
  for (const PictureItem& row : PictureItems) {
    SCOPED_TRACE(row.name);
    const PictureReadback picture = PictureOf(option, row.id);
    EXPECT_EQ(AtDpi(100, dpi), picture.width);
    EXPECT_EQ(AtDpi(100, dpi), picture.height);
    if (dpi == USER_DEFAULT_SCREEN_DPI) {
      EXPECT_EQ(*row.resource, Identify(picture.bitmap, {*row.resource}));
      continue;
    }
    EXPECT_EQ(nullptr, Identify(picture.bitmap, {*row.resource}));
    const double resourceShare = InkShare(*row.resource, 100, 100, row.ink);
    const double scaledShare = InkShare(picture.bitmap, picture.width, picture.height, row.ink);
    ASSERT_GT(resourceShare, 0);
    EXPECT_NEAR(resourceShare, scaledShare, resourceShare * 0.15);
  }
}

// The program's window with every picture call counted from before its
// creation on. After the test closes it, every scaled picture was deleted
// exactly once and no resource bitmap at all.
class DemoDpiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(counter.Installed());
    ASSERT_TRUE(dpiOverride.Installed());
    window = demo.handle;
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, CrossBitmap);
    ASSERT_NE(nullptr, CircleBitmap);
  }
  void CloseAndCheckEveryPictureWentOnce() {
    const HBITMAP resources[] = {CrossBitmap, CircleBitmap};
    SendMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindow(window));
    EXPECT_EQ(0, TakeQuitCode());
    EXPECT_EQ(0, counter.MadeButNotDeletedOnce());
    EXPECT_EQ(0, counter.DeadHandleDeletes());
    for (const HBITMAP resource : resources) {
      EXPECT_EQ(0, counter.DeletesOf(resource));
      EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(resource));
    }
  }

  // The window moved to a screen of another DPI: the platform reports that
  // DPI for it, and sends WM_DPICHANGED as the system does, the DPI in both
  // halves of WParam, the suggested window rectangle in LParam.
  LRESULT SendDpiChanged(UINT dpi, const RECT& suggested) {
    dpiOverride.Set(window, dpi);
    return SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                        reinterpret_cast<LPARAM>(&suggested));
  }

  enum class Sender { ThisThread, AnotherThread };
  struct Suggestion {
    const char* name;
    UINT dpi;
    WORD low, high;  // the DPI words as sent
    Sender sender;
    RECT suggested;
    bool taken;
  };
  // Each row's notification, and then the window in the suggested
  // rectangle if the row is taken, else where it was at the 96-DPI client
  // size scaled to the row's DPI.
  void SendEachSuggestion(const std::vector<Suggestion>& rows);

  PictureCallCounter counter;  // first: it sees the window's creation
  ProgramWindow demo;
  WindowDpiOverride dpiOverride;
  HWND window = nullptr;
};

// Each change takes the suggested rectangle and remakes both pictures, in
// the bar and out of it; a scaled picture is deleted once no item shows it.
TEST_F(DemoDpiTest, DpiChangeTakesTheSuggestedRectangleAndRemakesThePicturesWithoutLeaks) {
  const HBITMAP resources[] = {CrossBitmap, CircleBitmap};

  struct Step {
    UINT dpi;
    bool optionInBar;
  };
  const Step steps[] = {{192, true}, {120, false}, {96, true}, {144, false}, {96, true}};
  // What each item shows, as the full handle: a resource or a copy made.
  std::vector<HBITMAP> shown(2);
  for (size_t i = 0; i < 2; ++i) {
    std::vector<HBITMAP> candidates = counter.Made();
    candidates.push_back(resources[i]);
    shown[i] = Identify(PictureOf(OptionMenu->Menu, PictureItems[i].id).bitmap, candidates);
    ASSERT_NE(nullptr, shown[i]);
  }
  bool inBar = false;
  int left = 30;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.dpi << " DPI, Option "
                                    << (step.optionInBar ? "in" : "out of") << " the bar");
    if (inBar != step.optionInBar) Command(window, TestId);
    inBar = step.optionInBar;
    const HMENU option = inBar ? DropDownOf(GetMenu(window), OptionDropDownId) : OptionMenu->Menu;
    ASSERT_TRUE(IsMenu(option));

    left += 20;
    const RECT suggested{left, 40, left + AtDpi(380, step.dpi), 40 + AtDpi(330, step.dpi)};
    const size_t madeBefore = counter.Made().size();
    EXPECT_EQ(0, SendDpiChanged(step.dpi, suggested));

    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(suggested.left, frame.left);
    EXPECT_EQ(suggested.top, frame.top);
    EXPECT_EQ(suggested.right, frame.right);
    EXPECT_EQ(suggested.bottom, frame.bottom);

    // At 96 DPI the resource itself; else a copy made by this change, not
    // one left over from an earlier one.
    const std::vector<HBITMAP> madeNow(
        counter.Made().begin() + static_cast<std::ptrdiff_t>(madeBefore), counter.Made().end());
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(PictureItems[i].name);
      const PictureReadback picture = PictureOf(option, PictureItems[i].id);
      EXPECT_EQ(AtDpi(100, step.dpi), picture.width);
      EXPECT_EQ(AtDpi(100, step.dpi), picture.height);
      const HBITMAP now = Identify(picture.bitmap, step.dpi == USER_DEFAULT_SCREEN_DPI
                                                       ? std::vector<HBITMAP>{resources[i]}
                                                       : madeNow);
      ASSERT_NE(nullptr, now);
      // The picture shown before is gone, once, unless it is a resource.
      if (shown[i] != resources[i]) {
        EXPECT_EQ(1, counter.DeletesOf(shown[i]));
        EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(shown[i])));
      }
      shown[i] = now;
    }
  }

  EXPECT_GE(counter.Made().size(), 6u);  // two at each DPI but 96
  CloseAndCheckEveryPictureWentOnce();
}

// A picture that cannot be made leaves the resource bitmap in the item; an
// item that refuses the new picture keeps the old one, which stays alive,
// and the new one is deleted. Nothing leaks, nothing is deleted twice.
TEST_F(DemoDpiTest, FailedPictureCallsLeaveEveryItemAWorkingPicture) {
  const HMENU option = OptionMenu->Menu;
  const RECT suggested{60, 50, 60 + 500, 50 + 400};

  counter.FailCopyImage = true;
  SendDpiChanged(192, suggested);
  counter.FailCopyImage = false;
  for (const PictureItem& row : PictureItems) {
    SCOPED_TRACE(row.name);
    const PictureReadback picture = PictureOf(option, row.id);
    EXPECT_EQ(*row.resource, Identify(picture.bitmap, {*row.resource}));
    EXPECT_EQ(100, picture.width);
  }

  SendDpiChanged(144, suggested);
  std::vector<HBITMAP> at144(2);
  for (size_t i = 0; i < 2; ++i)
    at144[i] = Identify(PictureOf(option, PictureItems[i].id).bitmap, counter.Made());
  const size_t madeBefore = counter.Made().size();
  counter.FailSetMenuItemInfo = true;
  SendDpiChanged(192, suggested);
  counter.FailSetMenuItemInfo = false;
  ASSERT_EQ(madeBefore + 2, counter.Made().size());
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(PictureItems[i].name);
    const PictureReadback picture = PictureOf(option, PictureItems[i].id);
    ASSERT_NE(nullptr, at144[i]);
    EXPECT_EQ(at144[i], Identify(picture.bitmap, {at144[i]}));
    EXPECT_EQ(150, picture.width);
    EXPECT_EQ(0, counter.DeletesOf(at144[i]));
    EXPECT_EQ(1, counter.DeletesOf(counter.Made()[madeBefore + i]));
  }

  CloseAndCheckEveryPictureWentOnce();
}

// WM_DPICHANGED sent from another thread of this process: its pointer
// names that thread's memory, whatever it holds.
struct ForeignDpiChange {
  HWND window;
  WPARAM wParam;
  const RECT* suggested;
};

DWORD WINAPI SendDpiChangeFromHere(void* parameter) {
  const auto* change = static_cast<const ForeignDpiChange*>(parameter);
  SendMessageA(change->window, WM_DPICHANGED, change->wParam,
               reinterpret_cast<LPARAM>(change->suggested));
  return 0;
}

void DemoDpiTest::SendEachSuggestion(const std::vector<Suggestion>& rows) {
  for (const Suggestion& row : rows) {
    SCOPED_TRACE(row.name);
    const RECT before = BoundsOf(window);
    dpiOverride.Set(window, row.dpi);
    const WPARAM wParam = MAKEWPARAM(row.low, row.high);
    if (row.sender == Sender::ThisThread) {
      SendMessageA(window, WM_DPICHANGED, wParam, reinterpret_cast<LPARAM>(&row.suggested));
    } else {
      ForeignDpiChange change{window, wParam, &row.suggested};
      const HANDLE thread = CreateThread(nullptr, 0, SendDpiChangeFromHere, &change, 0, nullptr);
      ASSERT_NE(nullptr, thread);
      // The sent message is handled here, while this thread waits.
      while (MsgWaitForMultipleObjects(1, &thread, FALSE, HangGuardMilliseconds, QS_SENDMESSAGE) ==
             WAIT_OBJECT_0 + 1) {
        PumpMessages();
      }
      EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 0));
      CloseHandle(thread);
    }
    const RECT frame = BoundsOf(window);
    const RECT client = ClientOf(window);
    if (row.taken) {
      EXPECT_TRUE(EqualRect(&frame, &row.suggested));
    } else {
      EXPECT_EQ(before.left, frame.left) << "moved to the suggestion";
      EXPECT_EQ(before.top, frame.top) << "moved to the suggestion";
      EXPECT_EQ(AtDpi(360, row.dpi), client.right - client.left);
      EXPECT_EQ(AtDpi(260, row.dpi), client.bottom - client.top);
    }
  }
}

// The suggested rectangle is taken only where it can be the system's own
// notification: sent on the window's thread, the window's DPI in both
// words, a size a window can take and a place on the screens. Otherwise
// the window takes the 96-DPI client size scaled to its DPI and stays
// where it is. The first row, the system's own, calibrates: without it the
// others would prove nothing.
TEST_F(DemoDpiTest, OnlyTheSystemsOwnSuggestionIsTaken) {
  const int maxWidth = GetSystemMetrics(SM_CXMAXTRACK);
  SendEachSuggestion({
      {"the system's own", 192, 192, 192, Sender::ThisThread, {70, 60, 70 + 760, 60 + 660}, true},
      {"DPI words 144 and 96",
       144,
       144,
       96,
       Sender::ThisThread,
       {80, 50, 80 + 570, 50 + 495},
       false},
      {"from another thread",
       120,
       120,
       120,
       Sender::AnotherThread,
       {90, 40, 90 + 475, 40 + 410},
       false},
      {"DPI words 96 and 144",
       144,
       96,
       144,
       Sender::ThisThread,
       {80, 50, 80 + 570, 50 + 495},
       false},
      {"on no screen",
       192,
       192,
       192,
       Sender::ThisThread,
       {-30000, -30000, -30000 + 760, -30000 + 660},
       false},
      {"too small a size", 120, 120, 120, Sender::ThisThread, {90, 40, 91, 41}, false},
      {"too large a size", 192, 192, 192, Sender::ThisThread, {0, 0, maxWidth + 100, 700}, false},
      {"a negative size", 120, 120, 120, Sender::ThisThread, {600, 500, 90, 40}, false},
  });
  CloseAndCheckEveryPictureWentOnce();
}

// The size and the place are checked down as well as across, each axis on
// its own: in these rows the other axis is fine.
TEST_F(DemoDpiTest, EachAxisOfTheSuggestionIsCheckedOnItsOwn) {
  const int maxHeight = GetSystemMetrics(SM_CYMAXTRACK);
  SendEachSuggestion({
      {"the system's own", 192, 192, 192, Sender::ThisThread, {70, 60, 70 + 760, 60 + 660}, true},
      {"too large a height",
       144,
       144,
       144,
       Sender::ThisThread,
       {80, 50, 80 + 570, maxHeight + 100},
       false},
      {"too small a height", 192, 192, 192, Sender::ThisThread, {70, 60, 70 + 760, 61}, false},
      {"above the screens",
       144,
       144,
       144,
       Sender::ThisThread,
       {80, -30000, 80 + 570, -30000 + 495},
       false},
      {"left of the screens",
       192,
       192,
       192,
       Sender::ThisThread,
       {-30000, 60, -30000 + 760, 60 + 660},
       false},
  });
  CloseAndCheckEveryPictureWentOnce();
}

// The menus are built once, at the window's own creation: a second call
// answers false and leaves the bar and every drop-down as they were.
TEST_F(DemoWindowTest, BuildMenusASecondTimeAnswersFalseAndKeepsItsBar) {
  const HMENU bar = Bar();
  const Texts texts = ItemTexts(bar);
  const HMENU file = ReadItem(bar, 0).submenu;
  const HMENU help = ReadItem(bar, 2).submenu;
  const HMENU option = OptionMenu->Menu;

  EXPECT_FALSE(BuildMenus(window));

  EXPECT_EQ(bar, Bar());
  EXPECT_TRUE(IsMenu(bar));
  EXPECT_EQ(texts, ItemTexts(Bar()));
  EXPECT_EQ(file, ReadItem(Bar(), 0).submenu);
  EXPECT_EQ(help, ReadItem(Bar(), 2).submenu);
  EXPECT_EQ(option, OptionMenu->Menu);
  EXPECT_TRUE(IsMenu(option));
  // Still the one Option drop-down that Test! inserts.
  Command(window, TestId);
  EXPECT_EQ((Texts{"&File", "&Test!", "&Option", "&Help"}), ItemTexts(Bar()));
  EXPECT_EQ(option, OptionDropDown());
}

// Runs what is queued for this thread as the program's loop does: each
// message offered to the program's loop filters (its keys) first.
void PumpThroughTheProgramsLoop() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (DemoLoop.Take(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// A key pressed as the window's queue gets it, with Ctrl held or not in
// the thread's key state, which the key table reads; the state goes back
// as it was after the loop has run.
void PressKey(HWND window, UINT key, bool control) {
  BYTE before[256] = {};
  GetKeyboardState(before);
  BYTE held[256];
  std::copy(std::begin(before), std::end(before), std::begin(held));
  held[VK_CONTROL] = control ? 0x80 : 0;
  SetKeyboardState(held);
  const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
  PostMessageA(window, WM_KEYDOWN, key, static_cast<LPARAM>(1u | (scan << 16)));
  PostMessageA(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u | (scan << 16)));
  PumpThroughTheProgramsLoop();
  SetKeyboardState(before);
}

TEST(DemoKeysTest, CtrlTAndF1DoWhatTheirItemsDoAndChangeNoLabel) {
  struct Row {
    const char* name;
    UINT key;
    bool control;
    bool optionInBar;
    int boxes;
  };
  const Row rows[] = {
      {"Ctrl+T: Test!", 'T', true, true, 0},
      {"T alone: nothing", 'T', false, false, 0},
      {"F1: About", VK_F1, false, false, 1},
      {"Ctrl+F1: nothing", VK_F1, true, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramWindow demo;
    const HWND window = demo.handle;
    ASSERT_NE(nullptr, window);
    const HMENU bar = GetMenu(window);
    const Texts labels = ItemTexts(bar);
    const Texts help = ItemTexts(DropDownOf(bar, HelpDropDownId));
    MessageBoxWatcher watcher;
    PressKey(window, row.key, row.control);
    EXPECT_EQ(row.optionInBar ? 4 : 3, GetMenuItemCount(GetMenu(window)));
    const std::vector<SeenBox> boxes = watcher.Stop();
    ASSERT_EQ(static_cast<size_t>(row.boxes), boxes.size());
    for (const SeenBox& box : boxes) {
      EXPECT_EQ(MenuDemo::AboutCaption, box.caption);
      EXPECT_EQ(window, box.owner);
    }
    // The keys show in no label.
    if (!row.optionInBar) {
      EXPECT_EQ(labels, ItemTexts(GetMenu(window)));
    }
    EXPECT_EQ(help, ItemTexts(DropDownOf(GetMenu(window), HelpDropDownId)));
  }
  // The same key again takes the Option drop-down out, as a second Test!
  // does, and Ctrl+T's command sent from anywhere but a key does nothing.
  ProgramWindow demo;
  ASSERT_NE(nullptr, demo.handle);
  PressKey(demo.handle, 'T', true);
  PressKey(demo.handle, 'T', true);
  EXPECT_EQ(3, GetMenuItemCount(GetMenu(demo.handle)));
  Command(demo.handle, TestId, 1);
  EXPECT_EQ(3, GetMenuItemCount(GetMenu(demo.handle)));
  PostMessageA(demo.handle, WM_COMMAND, MAKEWPARAM(TestId, 1), 0);
  PumpThroughTheProgramsLoop();
  EXPECT_EQ(3, GetMenuItemCount(GetMenu(demo.handle)));
}

struct OwnedBox {
  HWND owner;
  HWND box;
};

BOOL CALLBACK FindOwnedBox(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<OwnedBox*>(search);
  if (GetWindow(window, GW_OWNER) != wanted->owner || ClassNameOf(window) != "#32770") return TRUE;
  wanted->box = window;
  return FALSE;
}

// While F1's About box is open, the key still being translated, a code-1
// WM_COMMAND for a command that has no key comes from another thread: it
// keeps meaning nothing. Then the box is closed.
TEST(DemoKeysTest, ACodeOneCommandOfNoKeyDoesNothingWhileAKeyRuns) {
  ProgramWindow demo;
  const HWND window = demo.handle;
  ASSERT_NE(nullptr, window);
  Command(window, TestId);
  const HMENU option = DropDownOf(GetMenu(window), OptionDropDownId);
  ASSERT_NE(nullptr, option);
  bool boxSeen = false;
  std::thread inside([&] {
    OwnedBox search{window, nullptr};
    boxSeen = SettlesTo([&] {
      EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), FindOwnedBox,
                        reinterpret_cast<LPARAM>(&search));
      return search.box != nullptr;
    });
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(Option1Id, 1), 0);
    if (search.box) PostMessageA(search.box, WM_COMMAND, IDOK, 0);
  });
  PressKey(window, VK_F1, false);
  inside.join();
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ(std::set<UINT>{}, MarkedIn(option));
}

// The right-click menu, opened from the keyboard as Shift+F10 sends it;
// the menu driver closes it unless steps say otherwise. Whether it ran.
testing::AssertionResult OpenContextMenu(HWND window, const MenuDriver& driver) {
  const testing::AssertionResult ready = ReadyForMenu(window);
  if (!ready) return ready;
  SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
               MAKELPARAM(0xFFFF, 0xFFFF));
  return driver.Tracked();
}

TEST_F(DemoWindowTest, TheRightClickMenuHoldsTestAndTheOptionItemsWhileOptionIsInTheBar) {
  const HMENU context = ContextMenu->Menu;
  const std::vector<UINT> alone{TestId};
  const std::vector<UINT> withOption{TestId,
                                     ContextSeparatorItemId,
                                     Option1Id,
                                     Option2Id,
                                     FirstSeparatorItemId,
                                     AlphaId,
                                     BetaId,
                                     GammaId,
                                     SecondSeparatorItemId,
                                     CrossPictureId,
                                     CirclePictureId};
  EXPECT_EQ(alone, ItemIds(context));
  EXPECT_EQ("&Test!", ItemText(context, 0));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first Test!" : "third Test!");
    Command(window, TestId);
    ASSERT_EQ(withOption, ItemIds(context));
    // The same items as the Option drop-down's, of the same kinds.
    const HMENU option = OptionDropDown();
    for (int position = 2; position < GetMenuItemCount(context); ++position) {
      const ItemReadback copy = ReadItem(context, position);
      const ItemReadback original = ReadItem(option, position - 2);
      EXPECT_EQ(original.id, copy.id);
      EXPECT_EQ(original.type & (MFT_RADIOCHECK | MFT_SEPARATOR | MFT_BITMAP),
                copy.type & (MFT_RADIOCHECK | MFT_SEPARATOR | MFT_BITMAP));
      EXPECT_EQ(ItemText(option, position - 2), ItemText(context, position));
    }
    Command(window, TestId);
    EXPECT_EQ(alone, ItemIds(context));
  }
  // Test! chosen from it does what the bar's item does.
  MenuDriver driver;
  driver.ThenKeys({VK_DOWN, VK_RETURN});
  ASSERT_TRUE(OpenContextMenu(window, driver));
  EXPECT_EQ(1, driver.TimesOpened(context));
  EXPECT_EQ(4, GetMenuItemCount(Bar()));
}

TEST_F(DemoWindowTest, MarksSetInTheBarOrInTheRightClickMenuShowInTheOther) {
  Command(window, TestId);
  const HMENU context = ContextMenu->Menu;
  const HMENU option = OptionDropDown();
  struct Row {
    const char* name;
    UINT barCommand;         // chosen from the bar's drop-down, or 0
    std::vector<UINT> keys;  // what chooses from the right-click menu
    std::set<UINT> marked;
  };
  // Arrows from the top: Test!, Option1, Option2, Alpha, Beta, Gamma.
  const Row rows[] = {
      {"Option1 in the bar", Option1Id, {VK_ESCAPE}, {Option1Id}},
      {"Gamma in the bar", GammaId, {VK_ESCAPE}, {Option1Id, GammaId}},
      {"Option2 in the right-click menu",
       0,
       {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN},
       {Option1Id, Option2Id, GammaId}},
      {"Option1 off in the right-click menu",
       0,
       {VK_DOWN, VK_DOWN, VK_RETURN},
       {Option2Id, GammaId}},
      {"Beta in the right-click menu",
       0,
       {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN},
       {Option2Id, BetaId}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.barCommand) Command(window, row.barCommand);
    MenuDriver driver;
    ASSERT_TRUE(driver.Installed());
    std::set<UINT> shownOnOpening;
    driver.Then([&](HWND, HWND) { shownOnOpening = MarkedIn(context); });
    const std::vector<UINT> keys = row.keys;
    driver.Then([keys](HWND, HWND menuWindow) {
      for (const UINT key : keys) PostMessageA(menuWindow, WM_KEYDOWN, key, 1);
    });
    const std::set<UINT> before = MarkedIn(option);
    ASSERT_TRUE(OpenContextMenu(window, driver));
    ASSERT_EQ(1, driver.TimesOpened(context));
    // It opened with the bar's marks, and the bar now has the marks chosen.
    EXPECT_EQ(before, shownOnOpening);
    EXPECT_EQ(row.marked, MarkedIn(option));
  }
}

TEST_F(DemoWindowTest, AForgedWmContextMenuShowsNothingAndHarmsNothing) {
  Command(window, TestId);
  const HMENU context = ContextMenu->Menu;
  const HWND outside = CreatePlainWindow(nullptr, "outside");
  ASSERT_NE(nullptr, outside);
  RECT client = ClientOf(window);
  POINT middle{client.right / 2, client.bottom / 2};
  ClientToScreen(window, &middle);
  struct Row {
    const char* name;
    WPARAM wParam;
    LPARAM lParam;
  };
  const Row rows[] = {
      {"naming a window outside", reinterpret_cast<WPARAM>(outside),
       MAKELPARAM(middle.x, middle.y)},
      {"naming another process's window", reinterpret_cast<WPARAM>(GetDesktopWindow()),
       MAKELPARAM(middle.x, middle.y)},
      {"naming no window", 0, MAKELPARAM(0xFFFF, 0xFFFF)},
      {"coordinates far off", reinterpret_cast<WPARAM>(window), MAKELPARAM(0x7FFF, 0x7FFF)},
      {"coordinates far off the other way", reinterpret_cast<WPARAM>(window),
       MAKELPARAM(0x8001, 0x8001)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MenuDriver driver;
    PostMessageA(window, WM_CONTEXTMENU, row.wParam, row.lParam);
    PumpThroughTheProgramsLoop();
    EXPECT_EQ(0, driver.TimesOpened(context));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(4, GetMenuItemCount(Bar()));
  }
  DestroyWindow(outside);
  // It still works: Test! takes the Option drop-down and its copies out.
  Command(window, TestId);
  EXPECT_EQ(3, GetMenuItemCount(Bar()));
  EXPECT_EQ(std::vector<UINT>{TestId}, ItemIds(context));
}

}  // namespace
