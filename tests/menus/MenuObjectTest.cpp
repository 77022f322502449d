// Menu objects: who destroys each menu handle, drop-downs moving in and out
// of a bar, and when the bar is redrawn, all read back from the platform.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <MenuDemo/MenuFactories.h>
#include <MenuDemo/SubclassWndProc.h>
#include <MenuDemo/TMessageDispatcher.h>

#include "DestroyMenuCounter.h"
#include "MenuReadback.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

// DrawMenuBar recalculates the frame: under Wine it sends one WM_NCCALCSIZE
// to the window at once. Counting those counts redraws.
int FrameRecalculations = 0;

LRESULT CALLBACK CountingWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCALCSIZE) ++FrameRecalculations;
  return DefWindowProcA(window, message, wParam, lParam);
}

// A procedure put over the hooked one that keeps the window's end (WM_DESTROY
// and WM_NCDESTROY) from it, so the menu objects outlive their window.
WNDPROC ProcedureBelow = nullptr;

LRESULT CALLBACK SwallowDestroyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY || message == WM_NCDESTROY) return 0;
  return CallWindowProcA(ProcedureBelow, window, message, wParam, lParam);
}

bool IsRegistered(const TSubClass* object) {
  return Dispatcher &&
         Dispatcher->Objects->IndexOf(reinterpret_cast<TIntegerList::Element>(object)) != -1;
}

class MenuObjectTest : public testing::Test {
 protected:
  void SetUp() override {
    window = CreatePlainWindow(CountingWndProc, "menu objects");
    ASSERT_NE(nullptr, window);
    PumpMessages();
  }
  void TearDown() override {
    if (IsWindow(window)) DestroyWindow(window);
    if (Dispatcher) {
      EXPECT_EQ(0, Dispatcher->Objects->Count()) << "the window's menu objects died with it";
    }
  }
  // Frame recalculations caused by `action` alone.
  template <typename Action>
  int RedrawsDuring(Action action) {
    PumpMessages();
    FrameRecalculations = 0;
    action();
    return FrameRecalculations;
  }
  HWND window = nullptr;
};

TEST_F(MenuObjectTest, ConstructionHooksTheWindowAndCreatesEmptyMenus) {
  const WNDPROC before = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  TAMainMenu* bar = NewMainMenu(window);
  TAPopupMenu* file = NewPopupMenu(window, 300);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(SubclassWndProc),
            reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)));
  EXPECT_EQ(before, Dispatcher->SavedProcOf(window));
  EXPECT_TRUE(IsRegistered(bar));
  EXPECT_TRUE(IsRegistered(file));
  EXPECT_TRUE(IsMenu(bar->Menu));
  EXPECT_TRUE(IsMenu(file->Menu));
  EXPECT_NE(bar->Menu, file->Menu);
  EXPECT_EQ(0, GetMenuItemCount(bar->Menu));
  EXPECT_EQ(0, GetMenuItemCount(file->Menu));
  EXPECT_EQ(nullptr, GetMenu(window)) << "construction alone does not assign the bar";
}

// One table of teardown scenarios. "File" is always in the bar; "Option"
// takes the row's state. Afterwards no handle is a menu any more, and the
// DestroyMenu calls of this program show who destroyed which.
TEST_F(MenuObjectTest, EveryHandleIsDestroyedOnceWhateverTheStateAtTeardown) {
  enum class Bar { Assigned, NeverAssigned, Replaced };
  enum class Option { Hosted, Removed, NeverInserted };
  struct Row {
    const char* name;
    Bar bar;
    Option option;
    bool objectsOutliveWindow;
    int wantBarCalls;     // by the bar object; 0 when the window owned it
    int wantOptionCalls;  // by the Option object; 0 when a bar owned it
  };
  const Row rows[] = {
      {"assigned bar, Option hosted", Bar::Assigned, Option::Hosted, false, 0, 0},
      {"assigned bar, Option removed", Bar::Assigned, Option::Removed, false, 0, 1},
      {"assigned bar, Option never inserted", Bar::Assigned, Option::NeverInserted, false, 0, 1},
      {"bar never assigned, Option hosted", Bar::NeverAssigned, Option::Hosted, false, 1, 0},
      {"bar never assigned, Option removed", Bar::NeverAssigned, Option::Removed, false, 1, 1},
      {"bar never assigned, Option never inserted", Bar::NeverAssigned, Option::NeverInserted,
       false, 1, 1},
      {"bar replaced by another menu, Option hosted", Bar::Replaced, Option::Hosted, false, 1, 0},
      {"bar replaced by another menu, Option removed", Bar::Replaced, Option::Removed, false, 1, 1},
      {"objects outlive the window: assigned bar, Option hosted", Bar::Assigned, Option::Hosted,
       true, 0, 0},
      {"objects outlive the window: assigned bar, Option removed", Bar::Assigned, Option::Removed,
       true, 0, 1},
      {"objects outlive the window: bar never assigned", Bar::NeverAssigned, Option::Hosted, true,
       1, 0},
      // Taken back from a window that is gone now: the object cannot tell
      // that from a bar the window took with it, and leaves it.
      {"objects outlive the window: bar replaced", Bar::Replaced, Option::NeverInserted, true, 0,
       1},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HWND host = CreatePlainWindow(nullptr, row.name);
    DestroyMenuCounter counter;
    ASSERT_TRUE(counter.Installed());

    TAMainMenu* bar = NewMainMenu(host);
    TAPopupMenu* file = NewPopupMenu(host, 300);
    TAPopupMenu* option = NewPopupMenu(host, 301);
    ASSERT_TRUE(file->AddItem("E&xit", 200));
    ASSERT_TRUE(option->AddItem("Option&1", 203));
    ASSERT_TRUE(file->InsertInto(*bar, -1, "&File"));
    if (row.option != Option::NeverInserted) {
      ASSERT_TRUE(option->InsertInto(*bar, -1, "&Option"));
    }
    if (row.option == Option::Removed) {
      ASSERT_TRUE(option->RemoveFromHost());
    }
    HMENU replacement = nullptr;
    if (row.bar != Bar::NeverAssigned) {
      ASSERT_TRUE(bar->AssignToWindow());
    }
    if (row.bar == Bar::Replaced) {
      replacement = CreateMenu();
      ASSERT_TRUE(SetMenu(host, replacement));
    }
    const HMENU handles[] = {bar->Menu, file->Menu, option->Menu};
    for (HMENU handle : handles) ASSERT_TRUE(IsMenu(handle));

    if (row.objectsOutliveWindow) {
      ProcedureBelow = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SwallowDestroyWndProc)));
    }
    DestroyWindow(host);
    ASSERT_FALSE(IsWindow(host));

    if (row.objectsOutliveWindow) {
      EXPECT_TRUE(IsRegistered(bar));
      EXPECT_TRUE(IsRegistered(option));
      // Their owner destroys them, newest first as the Dispatcher would.
      delete option;
      delete file;
      delete bar;
      // The Dispatcher still lists the window, which never got its
      // WM_DESTROY through; hand it one so the entry goes.
      SubclassWndProc(host, WM_DESTROY, 0, 0);
    }
    EXPECT_FALSE(Dispatcher && Dispatcher->IsHooked(host));
    EXPECT_FALSE(IsRegistered(bar));
    EXPECT_FALSE(IsRegistered(file));
    EXPECT_FALSE(IsRegistered(option));

    const bool barLeft = row.objectsOutliveWindow && row.bar == Bar::Replaced;
    for (HMENU handle : handles) {
      // File lives in the bar, so it stays with it.
      const bool left = barLeft && handle != handles[2];
      EXPECT_EQ(left, IsMenu(handle) != 0) << "handle " << handle;
    }
    if (replacement) {
      EXPECT_FALSE(IsMenu(replacement)) << "the window destroyed its menu";
      EXPECT_EQ(0, counter.CallsFor(replacement));
    }
    EXPECT_EQ(0, counter.DeadHandleCalls());
    EXPECT_EQ(row.wantBarCalls, counter.CallsFor(handles[0]));
    EXPECT_EQ(0, counter.CallsFor(handles[1])) << "File was always in the bar";
    EXPECT_EQ(row.wantOptionCalls, counter.CallsFor(handles[2]));
    EXPECT_EQ(row.wantBarCalls + row.wantOptionCalls, counter.TotalCalls());
    if (barLeft) DestroyMenu(handles[0]);
  }
}

// A bar whose window is gone holds a handle that the platform destroyed with
// the window, and that it hands out again to the next menu made in that
// slot once the slot's use count comes round: the late bar object must
// leave whatever menu the handle then names alone. Waiting for the platform
// to hand that very handle out again takes some 65,000 uses of a slot that
// every program on the server competes for, longer than a loaded machine
// gives a test; so the handle the object holds is made to name another
// owner's live menu, which is what it meets then.
TEST_F(MenuObjectTest, BarGivenToAWindowThatIsGoneIsLeftAloneWhenItsHandleNamesAnotherMenu) {
  const HWND host = CreatePlainWindow(nullptr, "gone with its bar");
  ASSERT_NE(nullptr, host);
  TAMainMenu* bar = NewMainMenu(host);
  const HMENU barMenu = bar->Menu;
  ASSERT_TRUE(bar->AddItem("&Bar item", 401));
  ASSERT_TRUE(bar->AssignToWindow());
  // The bar object outlives its window.
  ProcedureBelow = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SwallowDestroyWndProc)));
  ASSERT_TRUE(DestroyWindow(host));
  ASSERT_TRUE(IsRegistered(bar));
  ASSERT_FALSE(IsMenu(barMenu)) << "the platform destroys a window's menu with it";
  // Another owner's menu, under the handle the bar holds.
  const HMENU stranger = CreateMenu();
  ASSERT_NE(nullptr, stranger);
  bar->Menu = stranger;

  DestroyMenuCounter counter;
  ASSERT_TRUE(counter.Installed());
  delete bar;
  SubclassWndProc(host, WM_DESTROY, 0, 0);  // the window's entry goes

  EXPECT_EQ(0, counter.TotalCalls());
  EXPECT_TRUE(IsMenu(stranger)) << "the late bar object destroyed another owner's menu";
  DestroyMenu(stranger);
}

TEST_F(MenuObjectTest, InsertRemoveAndAddItemRedrawOnlyWhenTheyCallThePlatform) {
  TAMainMenu* bar = NewMainMenu(window);
  TAPopupMenu* file = NewPopupMenu(window, 300);
  TAPopupMenu* option = NewPopupMenu(window, 301);
  ASSERT_TRUE(file->AddItem("E&xit", 200));
  ASSERT_TRUE(file->InsertInto(*bar, -1, "&File"));
  ASSERT_TRUE(bar->AssignToWindow());
  ASSERT_EQ(bar->Menu, GetMenu(window));
  // What a redraw looks like here; without it the zero rows would prove nothing.
  ASSERT_EQ(1, RedrawsDuring([&] { DrawMenuBar(window); }));

  using Texts = std::vector<std::string>;
  struct Step {
    const char* name;
    std::function<bool()> action;
    bool wantResult;
    int wantRedraws;
    Texts wantBar;
  };
  const std::vector<Step> steps = {
      {"RemoveFromHost when never inserted",
       [&] { return option->RemoveFromHost(); },
       false,
       0,
       {"&File"}},
      {"AddItem on the window's bar",
       [&] { return bar->AddItem("&Test!", 201); },
       true,
       0,
       {"&File", "&Test!"}},
      {"AddItem on a drop-down",
       [&] { return option->AddItem("Option&1", 203); },
       true,
       0,
       {"&File", "&Test!"}},
      {"AddSeparator", [&] { return option->AddSeparator(1000); }, true, 0, {"&File", "&Test!"}},
      {"SetChecked", [&] { return option->SetChecked(203, true); }, true, 0, {"&File", "&Test!"}},
      {"InsertInto while free",
       [&] { return option->InsertInto(*bar, -1, "&Option"); },
       true,
       1,
       {"&File", "&Test!", "&Option"}},
      {"InsertInto while hosted",
       [&] { return option->InsertInto(*bar, 300, "&Again"); },
       false,
       0,
       {"&File", "&Test!", "&Option"}},
      {"RemoveFromHost while hosted",
       [&] { return option->RemoveFromHost(); },
       true,
       1,
       {"&File", "&Test!"}},
      {"RemoveFromHost while free",
       [&] { return option->RemoveFromHost(); },
       false,
       0,
       {"&File", "&Test!"}},
      {"InsertInto again",
       [&] { return option->InsertInto(*bar, 201, "&Option"); },
       true,
       1,
       {"&File", "&Option", "&Test!"}},
      // Someone else takes the item out: the platform refuses the removal,
      // the bar is still redrawn, and the object stays hosted.
      {"RemoveFromHost refused by the platform",
       [&] {
         RemoveMenu(bar->Menu, 301, MF_BYCOMMAND);
         return option->RemoveFromHost();
       },
       false,
       1,
       {"&File", "&Test!"}},
      {"InsertInto after the refused removal",
       [&] { return option->InsertInto(*bar, -1, "&Option"); },
       false,
       0,
       {"&File", "&Test!"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    bool result = !step.wantResult;
    EXPECT_EQ(step.wantRedraws, RedrawsDuring([&] { result = step.action(); }));
    EXPECT_EQ(step.wantResult, result);
    EXPECT_EQ(step.wantBar, ItemTexts(bar->Menu));
    EXPECT_TRUE(IsMenu(option->Menu));
  }
  // The object still counts itself hosted, so the drop-down that is really
  // in no menu is this test's to destroy.
  DestroyMenu(option->Menu);
}

// Insertions and removals redraw the window's bar, and only while the
// window has one: before the bar is given to it, and after another took
// the bar off it, there is nothing to redraw.
TEST_F(MenuObjectTest, InsertAndRemoveRedrawOnlyAWindowThatHasABar) {
  TAMainMenu* bar = NewMainMenu(window);
  TAPopupMenu* file = NewPopupMenu(window, 300);
  TAPopupMenu* more = NewPopupMenu(window, 301);
  TAPopupMenu* help = NewPopupMenu(window, 302);
  ASSERT_TRUE(file->AddItem("E&xit", 200));
  ASSERT_TRUE(more->AddItem("&Again", 201));
  ASSERT_TRUE(help->AddItem("&About..", 202));
  ASSERT_EQ(nullptr, GetMenu(window));
  // Wine recalculates the frame of a window without a bar too; without
  // that the zero rows would prove nothing.
  ASSERT_EQ(1, RedrawsDuring([&] { DrawMenuBar(window); }));

  using Texts = std::vector<std::string>;
  struct Step {
    const char* name;
    std::function<void()> before;  // not counted
    std::function<bool()> action;
    int wantRedraws;
    Texts wantBar;
    Texts wantFile;
  };
  const std::vector<Step> steps = {
      {"InsertInto the bar before it is the window's",
       [] {},
       [&] { return file->InsertInto(*bar, -1, "&File"); },
       0,
       {"&File"},
       {"E&xit"}},
      {"InsertInto a drop-down while the window has no bar",
       [] {},
       [&] { return more->InsertInto(*file, -1, "&More"); },
       0,
       {"&File"},
       {"E&xit", "&More"}},
      {"RemoveFromHost while the window has no bar",
       [] {},
       [&] { return more->RemoveFromHost(); },
       0,
       {"&File"},
       {"E&xit"}},
      {"InsertInto once the bar is the window's",
       [&] { ASSERT_TRUE(bar->AssignToWindow()); },
       [&] { return help->InsertInto(*bar, -1, "&Help"); },
       1,
       {"&File", "&Help"},
       {"E&xit"}},
      {"InsertInto a drop-down while the window has a bar",
       [] {},
       [&] { return more->InsertInto(*file, -1, "&More"); },
       1,
       {"&File", "&Help"},
       {"E&xit", "&More"}},
      {"RemoveFromHost once the bar is the window's",
       [] {},
       [&] { return help->RemoveFromHost(); },
       1,
       {"&File"},
       {"E&xit", "&More"}},
      {"RemoveFromHost after another took the bar off the window",
       [&] { ASSERT_TRUE(SetMenu(window, nullptr)); },
       [&] { return more->RemoveFromHost(); },
       0,
       {"&File"},
       {"E&xit"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.before();
    bool result = false;
    EXPECT_EQ(step.wantRedraws, RedrawsDuring([&] { result = step.action(); }));
    EXPECT_TRUE(result);
    EXPECT_EQ(step.wantBar, ItemTexts(bar->Menu));
    EXPECT_EQ(step.wantFile, ItemTexts(file->Menu));
  }
}

TEST_F(MenuObjectTest, InsertIntoTwiceLeavesOneItemInTheHost) {
  TAMainMenu* bar = NewMainMenu(window);
  TAPopupMenu* option = NewPopupMenu(window, 301);
  ASSERT_TRUE(bar->AddItem("&Test!", 201));
  ASSERT_TRUE(option->InsertInto(*bar, -1, "&Option"));
  EXPECT_FALSE(option->InsertInto(*bar, -1, "&Option"));
  EXPECT_FALSE(option->InsertInto(*bar, 201, "&Option"));

  EXPECT_EQ((std::vector<UINT>{201, 301}), ItemIds(bar->Menu));
  EXPECT_EQ(option->Menu, ReadItem(bar->Menu, 1).submenu);
  EXPECT_EQ(bar->Menu, option->HostMenu);
}

// An insert the platform refuses (a host whose handle is no menu any more)
// leaves the drop-down free: still its object's, which destroys it.
TEST_F(MenuObjectTest, AFailedInsertIntoLeavesTheDropDownItsObjects) {
  TAMainMenu* bar = NewMainMenu(window);
  TAPopupMenu* option = NewPopupMenu(window, 301);
  ASSERT_TRUE(bar->AddItem("&Test!", 201));
  const HMENU menu = option->Menu;
  const HMENU barMenu = bar->Menu;
  const HMENU dead = CreateMenu();
  ASSERT_TRUE(DestroyMenu(dead));
  bar->Menu = dead;
  EXPECT_FALSE(option->InsertInto(*bar, -1, "&Option"));
  bar->Menu = barMenu;

  EXPECT_EQ(nullptr, option->HostMenu);
  EXPECT_EQ(std::vector<UINT>{201}, ItemIds(bar->Menu));
  EXPECT_FALSE(option->RemoveFromHost());
  DestroyMenuCounter counter;
  ASSERT_TRUE(counter.Installed());
  delete option;
  EXPECT_EQ(1, counter.CallsFor(menu));
  EXPECT_FALSE(IsMenu(menu));
}

TEST_F(MenuObjectTest, RemovedAndReinsertedDropDownKeepsItsItemsAndMarksUnderTheLatestCaption) {
  HBITMAP picture = CreateBitmap(16, 16, 1, 1, nullptr);
  TAMainMenu* bar = NewMainMenu(window);
  TAPopupMenu* help = NewPopupMenu(window, 302);
  TAPopupMenu* option = NewPopupMenu(window, 301);
  ASSERT_TRUE(help->AddItem("&About..", 202));
  ASSERT_TRUE(help->InsertInto(*bar, -1, "&Help"));
  ASSERT_TRUE(bar->AssignToWindow());
  ASSERT_TRUE(option->AddItem("Option&1", 203));
  ASSERT_TRUE(option->AddItem("Option&2", 204));
  ASSERT_TRUE(option->AddSeparator(1000));
  ASSERT_TRUE(option->AddRadioItem("&Alpha", 205));
  ASSERT_TRUE(option->AddRadioItem("&Beta", 206));
  ASSERT_TRUE(option->AddRadioItem("&Gamma", 207));
  ASSERT_TRUE(option->AddBitmapItem(picture, 208));
  const HMENU handle = option->Menu;

  ASSERT_TRUE(option->InsertInto(*bar, 302, "&Option"));
  EXPECT_TRUE(option->SetChecked(204, true));
  EXPECT_TRUE(option->CheckRadio(205, 207, 205));
  EXPECT_TRUE(option->CheckRadio(205, 207, 206));  // moves the mark within the group
  ASSERT_TRUE(option->RemoveFromHost());
  EXPECT_EQ((std::vector<UINT>{302}), ItemIds(bar->Menu));
  EXPECT_TRUE(IsMenu(handle)) << "removing takes the drop-down out without destroying it";

  ASSERT_TRUE(option->InsertInto(*bar, 302, "Opt&ions"));
  EXPECT_EQ((std::vector<std::string>{"Opt&ions", "&Help"}), ItemTexts(bar->Menu));
  EXPECT_EQ(handle, ReadItem(bar->Menu, 0).submenu);
  EXPECT_EQ(301u, ReadItem(bar->Menu, 0).id);

  const std::vector<UINT> items = {203, 204, 1000, 205, 206, 207, 208};
  EXPECT_EQ(items, ItemIds(handle));
  struct Mark {
    UINT id;
    bool checked;
  };
  const Mark marks[] = {{203, false}, {204, true},  {205, false},
                        {206, true},  {207, false}, {208, false}};
  for (const Mark& mark : marks) {
    SCOPED_TRACE(testing::Message() << "item " << mark.id);
    EXPECT_EQ(mark.checked, (StateOf(handle, mark.id) & MFS_CHECKED) != 0);
    EXPECT_EQ(mark.checked, option->IsChecked(mark.id));
  }
  EXPECT_EQ(static_cast<UINT>(MFT_RADIOCHECK), ReadItem(handle, 4).type & MFT_RADIOCHECK);
  DestroyWindow(window);
  DeleteObject(picture);
}

TEST_F(MenuObjectTest, InsertIntoBeforeAnotherDropDownLandsInFrontOfIt) {
  TAMainMenu* bar = NewMainMenu(window);
  TAPopupMenu* file = NewPopupMenu(window, 300);
  TAPopupMenu* help = NewPopupMenu(window, 302);
  ASSERT_TRUE(file->AddItem("E&xit", 200));
  ASSERT_TRUE(help->AddItem("&About..", 202));
  ASSERT_TRUE(file->InsertInto(*bar, -1, "&File"));
  ASSERT_TRUE(bar->AddItem("&Test!", 201));
  ASSERT_TRUE(help->InsertInto(*bar, -1, "&Help"));
  ASSERT_TRUE(bar->AssignToWindow());

  TAPopupMenu* option = NewPopupMenu(window, 301);
  ASSERT_TRUE(option->AddItem("Option&1", 203));
  ASSERT_TRUE(option->InsertInto(*bar, static_cast<int>(help->ItemId), "&Option"));

  EXPECT_EQ((std::vector<std::string>{"&File", "&Test!", "&Option", "&Help"}),
            ItemTexts(bar->Menu));
  EXPECT_EQ((std::vector<UINT>{300, 201, 301, 302}), ItemIds(bar->Menu));
  EXPECT_EQ(option->Menu, ReadItem(bar->Menu, 2).submenu);
  EXPECT_EQ(help->Menu, ReadItem(bar->Menu, 3).submenu);
  EXPECT_EQ((std::vector<UINT>{202}), ItemIds(help->Menu)) << "nothing went into Help itself";
  EXPECT_EQ((std::vector<UINT>{203}), ItemIds(option->Menu));
}

}  // namespace
