// Shortcuts shown in menu items from the key table that sends their
// commands, on a menu object's own menu, read back from the platform.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include <MenuDemo/MenuFactories.h>
#include <MenuDemo/MenuItems.h>
#include <MenuDemo/ShortcutText.h>
#include <MenuDemo/TAPopupMenu.h>
#include <MenuDemo/TKeyTable.h>

#include "MenuReadback.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

// The buffer starts empty, so a command for which nothing is written gives an empty string.
std::string ShortcutOf(const TKeyTable& keys, UINT command) {
  char text[64] = "";
  keys.ShortcutText(command, text, sizeof text);
  return text;
}

// The rows run in order on one menu, and the second needs the first: showing 101's shortcut again
// must leave one tab and one shortcut. The expected key texts come from the table itself, so no
// key names are fixed here.
TEST(ShortcutTextTest, ItemsShowTheirCommandsKeysAfterATab) {
  HWND window = CreatePlainWindow(nullptr, "shortcuts");
  ASSERT_NE(nullptr, window);
  TAPopupMenu* file = NewPopupMenu(window, 500);
  ASSERT_NE(nullptr, file);
  HMENU menu = file->Menu;
  ASSERT_TRUE(AppendStringItem(menu, "&Save", 101));
  ASSERT_TRUE(AppendStringItem(menu, "Save &As...\tCtrl+Q", 102));  // a shortcut it no longer has
  ASSERT_TRUE(AppendStringItem(menu, "E&xit", 103));
  ASSERT_TRUE(AppendSeparatorItem(menu, 104));
  // Four characters short of the limit, too few for a tab and this key's text. The item must then
  // stay whole, with nothing cut.
  ASSERT_TRUE(AppendStringItem(menu, std::string(MostShortcutItemText - 4, 'L').c_str(), 105));
  TKeyTable keys;
  ASSERT_TRUE(keys.Add('S', FCONTROL, 101));
  // Added before Alt+F4, which makes it the first of 103's two keys and the one shown.
  ASSERT_TRUE(keys.Add('S', FCONTROL | FSHIFT, 103));
  ASSERT_TRUE(keys.Add(VK_F4, FALT, 103));
  // The separator's command does have a key, so its refusal is due to the item.
  ASSERT_TRUE(keys.Add(VK_F12, 0, 104));
  ASSERT_TRUE(keys.Add(VK_F6, FCONTROL, 105));
  const std::string save = ShortcutOf(keys, 101);
  const std::string exit = ShortcutOf(keys, 103);
  // Empty texts would let the rows below pass without any shortcut shown.
  ASSERT_FALSE(save.empty() || exit.empty());
  const struct {
    const char* name;
    UINT id;
    bool shown;
    std::string text;  // at the item's position, afterwards
  } rows[] = {
      {"a command with a key", 101, true, "&Save\t" + save},
      {"shown again: replaced, not added", 101, true, "&Save\t" + save},
      {"a shortcut the command has not", 102, true, "Save &As..."},
      {"a command with two keys: its first", 103, true, "E&xit\t" + exit},
      {"a separator", 104, false, ""},
      {"no room for the shortcut", 105, false, std::string(MostShortcutItemText - 4, 'L')},
      {"no such item", 999, false, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.shown, ShowShortcut(menu, row.id, keys));
    // Items 101 to 105 stand at positions 0 to 4, hence the subtraction; 999 has no position to
    // read.
    if (row.id != 999) {
      EXPECT_EQ(row.text, ItemText(menu, static_cast<int>(row.id - 101)));
    }
  }
  EXPECT_EQ(5, GetMenuItemCount(menu));
  EXPECT_FALSE(ShowShortcut(nullptr, 101, keys));
  DestroyWindow(window);
}

}  // namespace
