// Drop-downs inside drop-downs and who destroys each handle, identifiers the
// layer gives and the ones it refuses, and greying items, all read back from
// the platform.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include <MenuDemo/LayerIds.h>
#include <MenuDemo/MenuFactories.h>
#include <MenuDemo/TMessageDispatcher.h>

#include "DebugOutput.h"
#include "DestroyMenuCounter.h"
#include "MenuReadback.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

// Each row builds the same chain from the inside out, changes one link, then ends the window and
// compares the DestroyMenu calls with the row. The rule under test: a drop-down that sits in a
// host leaves its handle to that host, and one without a host destroys its own. DestroyMenu takes
// submenus along, so with Recent taken out only Recent is called for (0, 1, 0), and Older goes
// with it uncalled.
TEST(NestedMenuTest, EachHandleOfNestedDropDownsIsDestroyedOnceByItsOwner) {
  // Bar > File > Recent > Older: which of them are hosted when the window
  // ends decides who destroys what.
  enum class Step { AllHosted, RecentRemoved, OlderRemoved, FileNeverInserted };
  struct Row {
    const char* name;
    Step step;
    // DestroyMenu calls the objects make per handle: file, recent, older.
    int file, recent, older;
  };
  const Row rows[] = {
      {"all hosted: the bar takes them all", Step::AllHosted, 0, 0, 0},
      {"Recent taken out of File: Recent destroys itself and Older", Step::RecentRemoved, 0, 1, 0},
      {"Older taken out of Recent: Older destroys itself", Step::OlderRemoved, 0, 0, 1},
      {"File never in the bar: File destroys all three", Step::FileNeverInserted, 1, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HWND window = CreatePlainWindow(nullptr, row.name);
    // Made anew for each row and before any menu exists, so no row's calls are added to another's.
    DestroyMenuCounter counter;
    ASSERT_TRUE(counter.Installed());
    TAMainMenu* bar = NewMainMenu(window);
    TAPopupMenu* file = NewPopupMenu(window);
    TAPopupMenu* recent = NewPopupMenu(window);
    TAPopupMenu* older = NewPopupMenu(window);
    ASSERT_TRUE(older->AddItem("notes-1.txt", 401));
    ASSERT_TRUE(recent->AddItem("notes-2.txt", 402));
    // Recent already holds notes-2.txt, so Older lands at position 1. Recent goes into File before
    // Exit does and gets position 0. The read-back below relies on both positions.
    ASSERT_TRUE(older->InsertInto(*recent, -1, "&Older"));
    ASSERT_TRUE(recent->InsertInto(*file, -1, "&Recent"));
    ASSERT_TRUE(file->AddItem("E&xit", 403));
    if (row.step != Step::FileNeverInserted) {
      ASSERT_TRUE(file->InsertInto(*bar, -1, "&File"));
    }
    // Once the bar is the window's menu, the platform destroys it with the window, and whatever
    // still hangs in it too. That is why the hosted rows expect no calls at all.
    ASSERT_TRUE(bar->AssignToWindow());
    // Read back: File's first item opens Recent, whose second opens Older.
    EXPECT_EQ(recent->Menu, ReadItem(file->Menu, 0).submenu);
    // No identifier was passed for Recent, so this one came from the layer. ItemId has to match
    // what the platform holds.
    EXPECT_EQ(recent->ItemId, ReadItem(file->Menu, 0).id);
    EXPECT_EQ(older->Menu, ReadItem(recent->Menu, 1).submenu);
    if (row.step == Step::RecentRemoved) {
      ASSERT_TRUE(recent->RemoveFromHost());
    }
    if (row.step == Step::OlderRemoved) {
      ASSERT_TRUE(older->RemoveFromHost());
    }
    // Taking Recent out must remove just its item and leave Exit, 403, in place.
    if (row.step == Step::RecentRemoved) {
      EXPECT_EQ(std::vector<UINT>{403}, ItemIds(file->Menu));
    }
    // Copied before the window ends, because nothing here deletes the menu objects and their
    // fields are not to be read after DestroyWindow.
    const HMENU handles[] = {file->Menu, recent->Menu, older->Menu};
    DestroyWindow(window);
    EXPECT_EQ(row.file, counter.CallsFor(handles[0]));
    EXPECT_EQ(row.recent, counter.CallsFor(handles[1]));
    EXPECT_EQ(row.older, counter.CallsFor(handles[2]));
    // The counts alone would not show a bad order: a call for Older after Recent's DestroyMenu had
    // already taken it would reach a dead handle.
    EXPECT_EQ(0, counter.DeadHandleCalls());
    // Every handle is gone, the platform's part included.
    for (HMENU handle : handles) EXPECT_FALSE(IsMenu(handle));
  }
}

// Builds outer > inner > innermost, then tries to hang outer below itself at each depth. A refusal
// must leave the host's items and outer's HostMenu untouched and say why in a single debug line.
TEST(NestedMenuTest, ADropDownCannotHoldItself) {
  DebugOutput debug;
  const HWND window = CreatePlainWindow(nullptr, "loops");
  TAPopupMenu* outer = NewPopupMenu(window);
  TAPopupMenu* inner = NewPopupMenu(window);
  TAPopupMenu* innermost = NewPopupMenu(window);
  ASSERT_TRUE(inner->InsertInto(*outer, -1, "Inner"));
  ASSERT_TRUE(innermost->InsertInto(*inner, -1, "Innermost"));
  struct Row {
    const char* name;
    TAPopupMenu* menu;
    TAPopupMenu* host;
  };
  // Only `outer` is free, so only its insertions reach the loop check.
  const Row rows[] = {
      {"into itself", outer, outer},
      {"into its own drop-down", outer, inner},
      {"into a drop-down two levels down", outer, innermost},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Drops whatever was written before this row, so the one line expected below can only come
    // from its own InsertInto.
    debug.Take();
    const std::vector<UINT> before = ItemIds(row.host->Menu);
    EXPECT_FALSE(row.menu->InsertInto(*row.host, -1, "Loop"));
    EXPECT_EQ(before, ItemIds(row.host->Menu));
    // Also what keeps the next row valid: outer must still be free, or it would be refused for
    // another reason.
    EXPECT_EQ(nullptr, row.menu->HostMenu);
    const std::vector<std::string> lines = debug.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("MenuDemo: InsertInto refused: the host lies inside the drop-down\n", lines[0]);
  }
  DestroyWindow(window);
}

TEST(NestedMenuTest, TheLayerGivesIdentifiersOfItsOwnRangeAndRefusesThemToThePrograms) {
  DebugOutput debug;
  const HWND window = CreatePlainWindow(nullptr, "layer ids");
  TAPopupMenu* menu = NewPopupMenu(window, 500);
  // Separators and drop-downs without a program's identifier: each given
  // one from the layer's range, no two alike.
  std::set<UINT> given;
  // Each round adds three items, so round i fills positions 3i (the program's), 3i + 1 (separator)
  // and 3i + 2 (drop-down). Position 7, for instance, is round 2's separator, and position 6 holds
  // 602.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(menu->AddItem("item", 600 + i));
    ASSERT_TRUE(menu->AddSeparator());
    TAPopupMenu* sub = NewPopupMenu(window);
    ASSERT_TRUE(sub->InsertInto(*menu, -1, "sub"));
    given.insert(sub->ItemId);
  }
  const std::vector<UINT> ids = ItemIds(menu->Menu);
  ASSERT_EQ(60u, ids.size());
  std::set<UINT> layerIds;
  for (size_t at = 0; at < ids.size(); ++at) {
    SCOPED_TRACE(at);
    if (at % 3 == 0) {
      EXPECT_EQ(600 + at / 3, ids[at]);
      continue;
    }
    EXPECT_TRUE(IsLayerId(ids[at]));
    layerIds.insert(ids[at]);
    if (at % 3 == 1) {
      EXPECT_NE(0u, ReadItem(menu->Menu, static_cast<int>(at)).type & MFT_SEPARATOR);
    }
  }
  // The set drops duplicates, so 20 separators and 20 drop-downs make 40 only if no two share an
  // identifier.
  EXPECT_EQ(40u, layerIds.size()) << "an identifier given twice";
  // Ties the ItemId each object reports to an identifier really found in the menu.
  for (UINT id : given) EXPECT_EQ(1u, layerIds.count(id));

  // The program's own items in the layer's range are refused.
  struct Row {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    bool (*add)(TAPopupMenu* menu, UINT id);
    const char* operation;
  };
  const Row rows[] = {
      {"AddItem", [](TAPopupMenu* m, UINT id) { return m->AddItem("x", id); }, "AddItem"},
      {"AddSeparator", [](TAPopupMenu* m, UINT id) { return m->AddSeparator(id); }, "AddSeparator"},
      {"AddRadioItem", [](TAPopupMenu* m, UINT id) { return m->AddRadioItem("x", id); },
       "AddRadioItem"},
      {"AddBitmapItem",
       [](TAPopupMenu* m, UINT id) { return m->AddBitmapItem(HBMMENU_CALLBACK, id); },
       "AddBitmapItem"},
  };
  for (const Row& row : rows) {
    // Counted again for each row, since the accepted items at the end of a row make the menu two
    // longer.
    const int count = GetMenuItemCount(menu->Menu);
    // Both ends are tried, as the range includes its first and last identifier.
    for (UINT id : {FirstLayerId, LastLayerId}) {
      SCOPED_TRACE(std::string(row.name) + " " + std::to_string(id));
      debug.Take();
      EXPECT_FALSE(row.add(menu, id));
      EXPECT_EQ(count, GetMenuItemCount(menu->Menu));
      const std::vector<std::string> lines = debug.Take();
      ASSERT_EQ(1u, lines.size());
      EXPECT_EQ(std::string("MenuDemo: ") + row.operation +
                    " refused: the identifier lies in the layer's own range\n",
                lines[0]);
    }
    // Just outside the range the program's identifiers are its own.
    EXPECT_TRUE(row.add(menu, FirstLayerId - 1));
    // Every row adds the same two identifiers to the same menu, so from the second row on this
    // also shows that a program may repeat its own.
    EXPECT_TRUE(row.add(menu, LastLayerId + 1));
  }
  DestroyWindow(window);
}

TEST(NestedMenuTest, EnableGreysAndRestoresAnItemKeepingItsMark) {
  const HWND window = CreatePlainWindow(nullptr, "enable");
  TAPopupMenu* menu = NewPopupMenu(window, 510);
  ASSERT_TRUE(menu->AddItem("Save", 511));
  ASSERT_TRUE(menu->SetChecked(511, true));
  EXPECT_TRUE(menu->IsEnabled(511));
  ASSERT_TRUE(menu->Enable(511, false));
  // The whole state is compared, not single bits: greying must add MFS_GRAYED to the mark set
  // above, and enabling again must take off just that, leaving MFS_CHECKED.
  EXPECT_EQ(static_cast<UINT>(MFS_GRAYED | MFS_CHECKED), StateOf(menu->Menu, 511));
  EXPECT_FALSE(menu->IsEnabled(511));
  ASSERT_TRUE(menu->Enable(511, true));
  EXPECT_EQ(static_cast<UINT>(MFS_CHECKED), StateOf(menu->Menu, 511));
  EXPECT_TRUE(menu->IsEnabled(511));
  // No such item: false, and nothing read as enabled.
  EXPECT_FALSE(menu->Enable(599, false));
  EXPECT_FALSE(menu->IsEnabled(599));
  DestroyWindow(window);
}

}  // namespace
