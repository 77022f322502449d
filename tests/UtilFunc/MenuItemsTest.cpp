// Menu item primitives: every item kind, placement by -1 and by identifier,
// and the check mark, all read back from the platform's menus.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <MenuDemo/MenuItems.h>

#include "ImportSlot.h"
#include "MenuReadback.h"

using namespace MenuDemo;

namespace {

// Owns a menu for the length of one test.
class ScopedMenu {
 public:
  // Takes over the handle; a null one is accepted, since the destructor's IsMenu then answers
  // false.
  explicit ScopedMenu(HMENU menu) : menu_(menu) {}
  ~ScopedMenu() {
    // The check covers a menu that is already gone, for instance one attached to another menu and
    // destroyed along with it. DestroyMenu also destroys the submenus still attached.
    if (IsMenu(menu_)) DestroyMenu(menu_);
  }
  // A copy would leave two owners destroying the same handle.
  ScopedMenu(const ScopedMenu&) = delete;
  ScopedMenu& operator=(const ScopedMenu&) = delete;
  // Lets the owner be passed straight to calls that take an HMENU; ownership stays here.
  operator HMENU() const { return menu_; }

 private:
  HMENU menu_;
};

// The full record, sentinel-filled, so a field the platform did not write
// shows up as 0xcccccccc.
MENUITEMINFOA ReadFull(HMENU menu, UINT position, char* text, UINT capacity) {
  // The returned record's dwTypeData still points at the caller's buffer, so that buffer must
  // outlive the record.
  MENUITEMINFOA info;
  std::memset(&info, 0xcc, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_BITMAP;
  info.dwTypeData = text;
  // cch goes in as the buffer's capacity and comes back as the text length without the terminator.
  info.cch = capacity;
  // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot stand in a
  // function that returns a value. After a failure the caller sees the sentinels.
  EXPECT_TRUE(GetMenuItemInfoA(menu, position, TRUE, &info));
  return info;
}

// Replaces the item's whole state without going through the functions under test. Only fState is
// named in the mask, so identifier, type and text stay. A failed ASSERT leaves this helper only,
// and the calling test goes on.
void SetState(HMENU menu, UINT id, UINT state) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  info.fState = state;
  ASSERT_TRUE(SetMenuItemInfoA(menu, id, FALSE, &info));
}

// Low 16 bits of a GDI handle: Wine hands a bitmap item's handle back
// without the upper (generation) half, and both forms name the same bitmap.
WORD HandleIndex(const void* handle) {
  // For example, 0x12340045 and 0x00000045 both give 0x0045.
  return LOWORD(reinterpret_cast<ULONG_PTR>(handle));
}

// The record sizes that the item calls of this executable hand the
// platform, while a RecordSizes is alive: the platform reads no field past
// the size it is given.
std::vector<UINT> recordSizes;
// The replacements below must have the platform's exact signatures, which leave no room for a
// context argument, so they find their patches through these pointers. RecordSizes sets them.
const ImportPatch* insertPatch = nullptr;
const ImportPatch* setPatch = nullptr;
const ImportPatch* getPatch = nullptr;

BOOL WINAPI SizeOfInsert(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA record) {
  // Recorded before the call is forwarded, so a call that the platform refuses is counted too.
  recordSizes.push_back(record->cbSize);
  // The replacement's own type serves as the type of the real function, since the two signatures
  // are identical.
  return insertPatch->Real<decltype(&SizeOfInsert)>()(menu, item, byPosition, record);
}
BOOL WINAPI SizeOfSet(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA record) {
  recordSizes.push_back(record->cbSize);
  return setPatch->Real<decltype(&SizeOfSet)>()(menu, item, byPosition, record);
}
BOOL WINAPI SizeOfGet(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA record) {
  recordSizes.push_back(record->cbSize);
  return getPatch->Real<decltype(&SizeOfGet)>()(menu, item, byPosition, record);
}

struct RecordSizes {
  // The three patches are constructed before this body runs; the list is then emptied, so each
  // instance starts its count from zero.
  RecordSizes()
      : insert("user32.dll", "InsertMenuItemA", reinterpret_cast<void*>(&SizeOfInsert)),
        set("user32.dll", "SetMenuItemInfoA", reinterpret_cast<void*>(&SizeOfSet)),
        get("user32.dll", "GetMenuItemInfoA", reinterpret_cast<void*>(&SizeOfGet)) {
    recordSizes.clear();
    insertPatch = &insert;
    setPatch = &set;
    getPatch = &get;
  }
  // With one patch missing, some calls would go unrecorded and the list of sizes would prove
  // nothing.
  bool Installed() const { return insert.Installed() && set.Installed() && get.Installed(); }
  ImportPatch insert;
  ImportPatch set;
  ImportPatch get;
};

TEST(MenuItems, EveryCallHandsThePlatformTheShortRecord) {
  // Everything in front of hbmpItem: 44 bytes on 32-bit, 72 on 64-bit.
  const UINT shortSize = sizeof(void*) == 4 ? 44 : 72;
  // Locals are destroyed in reverse order, so the submenu goes before this menu. It must be
  // detached by then, which the RemoveMenu at the end does.
  ScopedMenu menu(CreatePopupMenu());
  ScopedMenu submenu(CreatePopupMenu());
  const HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
  // The rows share one menu and depend on their order: the submenu goes in front of item 11 and
  // GetItemState reads 11, both from the first row, while SetItemChecked needs the radio item 13.
  const struct {
    const char* name;
    std::function<bool()> call;
    std::size_t calls;  // platform item calls it makes
  } rows[] = {
      {"InsertStringItem", [&] { return InsertStringItem(menu, AppendToMenu, "&String", 11); }, 1},
      {"InsertSeparatorItem", [&] { return InsertSeparatorItem(menu, AppendToMenu, 12); }, 1},
      {"InsertRadioItem", [&] { return InsertRadioItem(menu, AppendToMenu, "&Radio", 13); }, 1},
      {"InsertBitmapItem", [&] { return InsertBitmapItem(menu, AppendToMenu, bitmap, 14); }, 1},
      {"InsertSubmenuItem", [&] { return InsertSubmenuItem(menu, 11, "&Sub", submenu, 15); }, 1},
      {"GetItemState", [&] { return GetItemState(menu, 11) == 0; }, 1},
      {"SetItemChecked", [&] { return SetItemChecked(menu, 13, true); }, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<UINT> sizes;
    {
      // A fresh recording for each row; the inner block ends it before the sizes are compared.
      RecordSizes recording;
      ASSERT_TRUE(recording.Installed());
      EXPECT_TRUE(row.call());
      sizes = recordSizes;
    }
    // Compares count and sizes together: on 64-bit, SetItemChecked must give {72, 72} and the
    // other rows {72}.
    EXPECT_EQ(std::vector<UINT>(row.calls, shortSize), sizes);
  }
  RemoveMenu(menu, 15, MF_BYCOMMAND);  // the submenu is destroyed on its own
  DeleteObject(bitmap);
}

TEST(MenuItems, EachKindReadsBackFromThePlatformAtTheEnd) {
  HBITMAP bitmap = CreateBitmap(12, 8, 1, 1, nullptr);
  ASSERT_NE(nullptr, bitmap);
  HMENU submenu = CreatePopupMenu();  // becomes the test menu's at the first insertion

  // The insert callbacks take no position, because each row adds at the end, either by passing -1
  // or through an Append function.
  struct Row {
    const char* name;
    std::function<bool(HMENU menu, UINT id)> insert;
    UINT type;
    bool opensSubmenu;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"InsertSubmenuItem",
       [&](HMENU m, UINT id) { return InsertSubmenuItem(m, -1, "&Sub", submenu, id); }, MFT_STRING,
       true, "&Sub"},
      {"InsertStringItem", [](HMENU m, UINT id) { return InsertStringItem(m, -1, "E&xit", id); },
       MFT_STRING, false, "E&xit"},
      {"AppendStringItem", [](HMENU m, UINT id) { return AppendStringItem(m, "&Open", id); },
       MFT_STRING, false, "&Open"},
      {"InsertSeparatorItem", [](HMENU m, UINT id) { return InsertSeparatorItem(m, -1, id); },
       MFT_SEPARATOR, false, ""},
      {"AppendSeparatorItem", [](HMENU m, UINT id) { return AppendSeparatorItem(m, id); },
       MFT_SEPARATOR, false, ""},
      {"InsertRadioItem", [](HMENU m, UINT id) { return InsertRadioItem(m, -1, "&Alpha", id); },
       MFT_RADIOCHECK, false, "&Alpha"},
      {"AppendRadioItem", [](HMENU m, UINT id) { return AppendRadioItem(m, "&Beta", id); },
       MFT_RADIOCHECK, false, "&Beta"},
      {"InsertBitmapItem", [&](HMENU m, UINT id) { return InsertBitmapItem(m, -1, bitmap, id); },
       MFT_BITMAP, false, ""},
      {"AppendBitmapItem", [&](HMENU m, UINT id) { return AppendBitmapItem(m, bitmap, id); },
       MFT_BITMAP, false, ""},
  };

  // Each kind goes once into an empty menu, where the end is position 0,
  // and once more after two other items, where it is position 2.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new menu for each row; its destruction also takes the submenus that the row attached.
    ScopedMenu menu(CreatePopupMenu());
    struct Step {
      UINT id;
      int position;
    } steps[] = {{1000, 0}, {1003, 2}};
    for (const Step& step : steps) {
      SCOPED_TRACE(testing::Message() << "position " << step.position);
      // The first step left one item, so the filler makes two and the next one lands at position
      // 2.
      if (step.position == 2) {
        ASSERT_TRUE(InsertStringItem(menu, -1, "between", 1001));
        ASSERT_EQ(2, GetMenuItemCount(menu));
      }
      // The first popup already belongs to the item at position 0, so the second insertion needs
      // its own. The row's callback captured the variable by reference and therefore picks up the
      // new handle.
      if (row.opensSubmenu && step.position == 2) submenu = CreatePopupMenu();
      ASSERT_TRUE(row.insert(menu, step.id));
      ASSERT_EQ(step.position + 1, GetMenuItemCount(menu));

      // Preset text, so that a buffer the platform never wrote cannot pass for an empty one.
      char text[64] = "untouched";
      const MENUITEMINFOA info = ReadFull(menu, step.position, text, sizeof text);
      // The whole type is compared, not just one bit. MFT_STRING is 0, which the sentinel fill
      // keeps distinct from a field that was never written.
      EXPECT_EQ(row.type, info.fType);
      EXPECT_EQ(step.id, info.wID);
      EXPECT_EQ(0u, info.fState) << "a new item is enabled and unchecked";
      // Items without a submenu must report a null handle, not the sentinel.
      EXPECT_EQ(row.opensSubmenu ? submenu : nullptr, info.hSubMenu);
      EXPECT_EQ(row.text, ItemText(menu, step.position));
      if (row.type == MFT_BITMAP) {
        EXPECT_EQ(HandleIndex(bitmap), HandleIndex(info.hbmpItem));
      } else {
        // The ampersand counts as a character, so "E&xit" gives 5; a separator gives 0.
        EXPECT_EQ(row.text.size(), info.cch);
      }
    }
  }
  // Destroying a menu does not delete the bitmaps its items show, so the test frees its own once
  // the menus are gone.
  DeleteObject(bitmap);
}

TEST(MenuItems, BeforeOtherThanMinusOneIsACommandIdentifier) {
  struct Row {
    const char* name;
    int before;
    std::vector<UINT> want;
  };
  // The menu holds 10, a drop-down item 300, a separator 40, an item whose
  // identifier is (UINT)-2, and 20; the drop-down itself holds 301 and 302.
  const std::vector<Row> rows = {
      {"-1 appends", -1, {10, 300, 40, static_cast<UINT>(-2), 20, 99}},
      {"-2 is the identifier 0xFFFFFFFE", -2, {10, 300, 40, 99, static_cast<UINT>(-2), 20}},
      {"in front of a drop-down item", 300, {10, 99, 300, 40, static_cast<UINT>(-2), 20}},
      {"in front of a separator", 40, {10, 300, 99, 40, static_cast<UINT>(-2), 20}},
      {"in front of the first item", 10, {99, 10, 300, 40, static_cast<UINT>(-2), 20}},
      {"in front of the last item", 20, {10, 300, 40, static_cast<UINT>(-2), 99, 20}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScopedMenu menu(CreateMenu());
    // Not wrapped in a ScopedMenu: once inserted below, it is destroyed together with the outer
    // menu.
    HMENU dropDown = CreatePopupMenu();
    ASSERT_TRUE(AppendStringItem(dropDown, "inside 1", 301));
    ASSERT_TRUE(AppendStringItem(dropDown, "inside 2", 302));
    ASSERT_TRUE(AppendStringItem(menu, "ten", 10));
    ASSERT_TRUE(InsertSubmenuItem(menu, -1, "&Drop", dropDown, 300));
    ASSERT_TRUE(AppendSeparatorItem(menu, 40));
    // Its identifier is 0xFFFFFFFE, so a test for any negative value instead of exactly -1 would
    // append the new item rather than place it in front of this one.
    ASSERT_TRUE(AppendStringItem(menu, "minus two", static_cast<UINT>(-2)));
    ASSERT_TRUE(AppendStringItem(menu, "twenty", 20));

    EXPECT_TRUE(InsertStringItem(menu, row.before, "new", 99));
    EXPECT_EQ(row.want, ItemIds(menu));
    const std::vector<UINT> inside = {301, 302};
    // The platform's lookup by identifier also searches drop-downs, so this checks that the new
    // item did not end up inside one.
    EXPECT_EQ(inside, ItemIds(dropDown)) << "the drop-down's items are untouched";
  }
}

TEST(MenuItems, EveryInsertFunctionPlacesByIdentifier) {
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
  struct Row {
    const char* name;
    std::function<bool(HMENU menu)> insert;
  };
  // The submenu row creates its popup inside the callback, and the insertion hands it to the row's
  // menu.
  const std::vector<Row> rows = {
      {"submenu", [](HMENU m) { return InsertSubmenuItem(m, 20, "s", CreatePopupMenu(), 99); }},
      {"string", [](HMENU m) { return InsertStringItem(m, 20, "s", 99); }},
      {"separator", [](HMENU m) { return InsertSeparatorItem(m, 20, 99); }},
      {"radio", [](HMENU m) { return InsertRadioItem(m, 20, "r", 99); }},
      {"bitmap", [&](HMENU m) { return InsertBitmapItem(m, 20, bitmap, 99); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScopedMenu menu(CreatePopupMenu());
    ASSERT_TRUE(AppendStringItem(menu, "ten", 10));
    ASSERT_TRUE(AppendStringItem(menu, "twenty", 20));
    // The third item keeps 20 in the middle: appending would give 10, 20, 30, 99, and so would
    // taking 20 as a position past the end.
    ASSERT_TRUE(AppendStringItem(menu, "thirty", 30));
    EXPECT_TRUE(row.insert(menu));
    EXPECT_EQ((std::vector<UINT>{10, 99, 20, 30}), ItemIds(menu));
  }
  DeleteObject(bitmap);
}

TEST(MenuItems, EmptyCaptionGivesAStringItemWithEmptyText) {
  ScopedMenu menu(CreatePopupMenu());
  ASSERT_TRUE(AppendStringItem(menu, "", 5));
  // The radio item covers the same case with a nonzero type, which is why only the separator bit
  // is tested below.
  ASSERT_TRUE(InsertRadioItem(menu, -1, "", 6));
  for (int position = 0; position < 2; ++position) {
    SCOPED_TRACE(testing::Message() << "position " << position);
    char text[16] = "untouched";
    const MENUITEMINFOA info = ReadFull(menu, position, text, sizeof text);
    EXPECT_EQ(0u, info.cch);
    EXPECT_STREQ("", text);
    EXPECT_EQ(0u, info.fType & MFT_SEPARATOR) << "not turned into a separator";
    EXPECT_EQ("", ItemText(menu, position));
  }
}

TEST(MenuItems, InsertIntoSomethingThatIsNotAMenuFails) {
  HMENU gone = CreatePopupMenu();
  // A destroyed menu leaves a handle that is not null but no longer names a menu, so a null check
  // alone would not catch it.
  DestroyMenu(gone);
  HMENU notMenus[] = {nullptr, gone};
  for (HMENU notMenu : notMenus) {
    SCOPED_TRACE(testing::Message() << "handle " << notMenu);
    EXPECT_FALSE(AppendStringItem(notMenu, "x", 1));
    // Takes the path that places by identifier, where the other insertions here append.
    EXPECT_FALSE(InsertStringItem(notMenu, 5, "x", 1));
    EXPECT_FALSE(AppendSeparatorItem(notMenu, 1));
    EXPECT_FALSE(AppendRadioItem(notMenu, "x", 1));
    // A failed read gives 0, the same value as an enabled, unchecked item, so callers cannot tell
    // the two apart by it.
    EXPECT_EQ(0u, GetItemState(notMenu, 1));
    EXPECT_FALSE(IsItemChecked(notMenu, 1));
    EXPECT_FALSE(SetItemChecked(notMenu, 1, true));
  }
}

TEST(MenuItems, CheckMarkIsSetAndClearedWhileOtherStateBitsSurvive) {
  struct Row {
    const char* name;
    UINT other;
  };
  // MFS_GRAYED contains the MF_DISABLED bit, so disabled also gets a row of its own. In the last
  // row the state goes from 0x1003 to 0x100B with the mark and back to 0x1003 without it.
  const Row rows[] = {
      {"none", 0},
      {"grayed", MFS_GRAYED},
      {"disabled only", MF_DISABLED},
      {"default", MFS_DEFAULT},
      {"highlighted", MFS_HILITE},
      {"grayed and default", MFS_GRAYED | MFS_DEFAULT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScopedMenu menu(CreatePopupMenu());
    ASSERT_TRUE(AppendStringItem(menu, "first", 7));
    ASSERT_TRUE(AppendStringItem(menu, "second", 8));
    SetState(menu, 8, row.other);
    // Makes sure the platform kept the starting state, since the later comparisons build on it.
    ASSERT_EQ(row.other, StateOf(menu, 8));

    EXPECT_EQ(row.other, GetItemState(menu, 8));
    EXPECT_FALSE(IsItemChecked(menu, 8));

    EXPECT_TRUE(SetItemChecked(menu, 8, true));
    EXPECT_EQ(row.other | MFS_CHECKED, StateOf(menu, 8));
    EXPECT_EQ(row.other | MFS_CHECKED, GetItemState(menu, 8));
    EXPECT_TRUE(IsItemChecked(menu, 8));

    // A version that toggled the mark would clear it here.
    EXPECT_TRUE(SetItemChecked(menu, 8, true)) << "setting a set mark again";
    EXPECT_EQ(row.other | MFS_CHECKED, StateOf(menu, 8));

    EXPECT_TRUE(SetItemChecked(menu, 8, false));
    EXPECT_EQ(row.other, StateOf(menu, 8));
    EXPECT_FALSE(IsItemChecked(menu, 8));

    EXPECT_TRUE(SetItemChecked(menu, 8, false)) << "clearing a clear mark again";
    EXPECT_EQ(row.other, StateOf(menu, 8));
    EXPECT_EQ(0u, StateOf(menu, 7)) << "the neighbour is untouched";
  }
}

// Radio items get no grouping from SetItemChecked: marking one does not clear another, so a caller
// wanting a single choice must clear the old mark itself.
TEST(MenuItems, SetItemCheckedOnARadioItemLeavesTheOtherRadioItemsAlone) {
  ScopedMenu menu(CreatePopupMenu());
  ASSERT_TRUE(AppendRadioItem(menu, "&Alpha", 205));
  ASSERT_TRUE(AppendRadioItem(menu, "&Beta", 206));
  ASSERT_TRUE(AppendRadioItem(menu, "&Gamma", 207));

  EXPECT_TRUE(SetItemChecked(menu, 205, true));
  EXPECT_TRUE(SetItemChecked(menu, 207, true));
  EXPECT_TRUE(IsItemChecked(menu, 205));
  EXPECT_FALSE(IsItemChecked(menu, 206));
  EXPECT_TRUE(IsItemChecked(menu, 207));
  // Exact equality, so no other state bit may have come along with the mark.
  EXPECT_EQ(MFS_CHECKED, StateOf(menu, 205));
  EXPECT_EQ(MFS_CHECKED, StateOf(menu, 207));
  for (int position = 0; position < 3; ++position) {
    // Changing the state must not turn a radio item into a plain string item.
    EXPECT_EQ(static_cast<UINT>(MFT_RADIOCHECK), ReadItem(menu, position).type)
        << "position " << position;
  }

  EXPECT_TRUE(SetItemChecked(menu, 207, false));
  EXPECT_TRUE(IsItemChecked(menu, 205));
  EXPECT_FALSE(IsItemChecked(menu, 207));
}

TEST(MenuItems, AnItemTheMenuDoesNotHoldReadsAsState0AndCannotBeChecked) {
  ScopedMenu menu(CreatePopupMenu());
  ASSERT_TRUE(AppendStringItem(menu, "present", 3));
  // The item that is present gets a nonzero state, so a lookup that fell back to it would show up
  // in the reads of item 4.
  SetState(menu, 3, MFS_CHECKED | MFS_GRAYED);

  EXPECT_EQ(0u, GetItemState(menu, 4));
  EXPECT_FALSE(IsItemChecked(menu, 4));
  EXPECT_FALSE(SetItemChecked(menu, 4, true));
  // Clearing fails as well, although the missing item already reads as unchecked.
  EXPECT_FALSE(SetItemChecked(menu, 4, false));
  // The failed calls must neither add an item nor, as checked next, alter the one that is there.
  EXPECT_EQ(1, GetMenuItemCount(menu));
  EXPECT_EQ(static_cast<UINT>(MFS_CHECKED | MFS_GRAYED), StateOf(menu, 3));
  EXPECT_TRUE(IsItemChecked(menu, 3));
}

}  // namespace
