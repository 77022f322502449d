// Recent files as a drop-down shows them: the items' order, text and help
// read back from the platform's menu, the list shared through the registry,
// its limit, its duplicates, names with '&', and a file that is gone.
#include <windows.h>

#include <string>
#include <vector>

#include <MenuDemo/ProgramSettings.h>
#include <MenuDemo/TRecentFiles.h>

#include "MenuReadback.h"
#include "WindowObjectFixture.h"

using namespace MenuDemo;

namespace {

enum : UINT { Open = 100, FirstRecent = 200, ClearRecent = 300, Exit = 301 };

// Files of this test in the temporary folder, and a registry key of its
// own, both gone at its end.
struct RecentFixture : WindowObjectTest {
  std::string program = "MenuDemoTests\\Recent" + std::to_string(GetCurrentProcessId());
  std::vector<std::string> made;

  std::string MakeFile(const std::string& name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    std::string path = folder + name;
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, file) << path;
    CloseHandle(file);
    made.push_back(path);
    return path;
  }

  void TearDown() override {
    for (const std::string& path : made) DeleteFileA(path.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, ("Software\\" + program).c_str());
    WindowObjectTest::TearDown();
  }
};

std::vector<std::string> PathsOf(const TRecentFiles& recent) {
  std::vector<std::string> paths;
  paths.reserve(recent.Count());
  for (int index = 0; index < recent.Count(); ++index) paths.push_back(recent.Path(index));
  return paths;
}

// A File drop-down with the Clear item the list's section goes above.
HMENU FileDropDown() {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, Open, "&Open...");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, ClearRecent, "&Clear recent files");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, Exit, "E&xit");
  return menu;
}

TEST_F(RecentFixture, TheListIsNewestFirstWithoutDuplicatesUpToItsLimitAndShared) {
  const std::string a = MakeFile("recent-a.txt"), b = MakeFile("recent-b.txt"),
                    c = MakeFile("recent-c.txt"), d = MakeFile("recent-d.txt");
  TRecentFiles recent(program.c_str(), FirstRecent, ClearRecent, 3);
  EXPECT_EQ(0, recent.Count());
  const struct {
    const char* name;
    std::string added;
    std::vector<std::string> expected;
  } rows[] = {
      {"the first", a, {a}},
      {"a second, first", b, {b, a}},
      {"a third", c, {c, b, a}},
      {"past the limit, the oldest goes", d, {d, c, b}},
      {"one listed moves up, once", c, {c, d, b}},
      {"the same path in other letters", "RECENT-C.TXT", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.expected.empty()) {
      // A relative path is made full, in the current folder.
      char folder[MAX_PATH];
      GetTempPathA(MAX_PATH, folder);
      char before[MAX_PATH];
      GetCurrentDirectoryA(MAX_PATH, before);
      SetCurrentDirectoryA(folder);
      EXPECT_TRUE(recent.Add(row.added.c_str()));
      SetCurrentDirectoryA(before);
      ASSERT_EQ(3, recent.Count());
      EXPECT_EQ(0, lstrcmpiA(c.c_str(), recent.Path(0))) << recent.Path(0);
      EXPECT_EQ(d, recent.Path(1));
      EXPECT_EQ(b, recent.Path(2));
      continue;
    }
    EXPECT_TRUE(recent.Add(row.added.c_str()));
    EXPECT_EQ(row.expected, PathsOf(recent));
  }
  // Another window's or copy's list is the same one, through the registry.
  TRecentFiles other(program.c_str(), FirstRecent, ClearRecent);
  EXPECT_EQ(PathsOf(recent), PathsOf(other));
  other.Add(a.c_str());
  recent.Load();
  EXPECT_EQ(a, recent.Path(0));
  EXPECT_EQ(3, recent.Count()) << "each keeps its own limit";
  // No files at all with a limit of 0.
  TRecentFiles none(program.c_str(), FirstRecent, ClearRecent, 0);
  EXPECT_EQ(0, none.Count());
  EXPECT_FALSE(none.Add(a.c_str()));
  // What the registry holds is clamped: no empty line, no duplicate, no
  // path too long, at most the limit.
  ASSERT_TRUE(WriteSetting(program.c_str(), "Recent files",
                           ("\n" + a + "\n" + a + "\n" + std::string(MAX_PATH, 'x') + "\n" + b +
                            "\n" + c + "\n" + d + "\n")
                               .c_str()));
  recent.Load();
  EXPECT_EQ((std::vector<std::string>{a, b, c}), PathsOf(recent));
}

TEST_F(RecentFixture, TheDropDownShowsTheFilesAboveClearAndAFileThatIsGoneIsDropped) {
  std::vector<std::string> files;
  files.reserve(10);
  for (int index = 0; index < 10; ++index)
    files.push_back(MakeFile("recent " + std::to_string(index) + ".txt"));
  const std::string ampersand = MakeFile("Tom & Jerry.txt");
  TRecentFiles recent(program.c_str(), FirstRecent, ClearRecent);
  auto* object = new TAPIWindow2(nullptr, UniqueTitle());
  std::vector<std::string> opened;
  ASSERT_TRUE(
      recent.AddTo(*object, [&opened](TAPIWindow&, const char* path) { opened.push_back(path); }));
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  const HMENU menu = FileDropDown();
  const auto open = [&] {
    // As the menu loop sends it as the drop-down opens.
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  };
  open();
  EXPECT_EQ((std::vector<std::string>{"&Open...", "", "&Clear recent files", "", "E&xit"}),
            ItemTexts(menu));
  EXPECT_TRUE(StateOf(menu, ClearRecent) & MFS_DISABLED) << "nothing to clear";

  recent.Add(files[0].c_str());
  recent.Add(ampersand.c_str());
  open();
  EXPECT_EQ((std::vector<std::string>{"&Open...", "", "&1 Tom && Jerry.txt", "&2 recent 0.txt",
                                      "&Clear recent files", "", "E&xit"}),
            ItemTexts(menu));
  EXPECT_EQ(FirstRecent, GetMenuItemID(menu, 2));
  EXPECT_EQ(FirstRecent + 1, GetMenuItemID(menu, 3));
  EXPECT_FALSE(StateOf(menu, ClearRecent) & MFS_DISABLED);
  // The full path is the item's help.
  const MessageRecord highlight{WM_MENUSELECT, MAKEWPARAM(FirstRecent, MF_STRING),
                                reinterpret_cast<LPARAM>(menu), 0};
  ASSERT_NE(nullptr, recent.HelpFor(highlight));
  EXPECT_EQ(ampersand, recent.HelpFor(highlight));
  const MessageRecord otherItem{WM_MENUSELECT, MAKEWPARAM(Open, MF_STRING),
                                reinterpret_cast<LPARAM>(menu), 0};
  EXPECT_EQ(nullptr, recent.HelpFor(otherItem));

  // Ten files, "1&0" the last; opened again, the section is made anew.
  for (int index = 1; index < 10; ++index) recent.Add(files[index].c_str());
  open();
  open();
  ASSERT_EQ(15, GetMenuItemCount(menu));
  EXPECT_EQ("&1 recent 9.txt", ItemText(menu, 2));
  EXPECT_EQ("1&0 Tom && Jerry.txt", ItemText(menu, 11));
  EXPECT_EQ("&Clear recent files", ItemText(menu, 12));

  // Chosen, a file opens; one that is gone opens nothing and is dropped.
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(FirstRecent + 1, 0), 0);
  EXPECT_EQ(std::vector<std::string>{files[8]}, opened);
  DeleteFileA(files[7].c_str());
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(FirstRecent + 2, 0), 0);
  EXPECT_EQ(std::vector<std::string>{files[8]}, opened);
  EXPECT_EQ(9, recent.Count());
  TRecentFiles reread(program.c_str(), FirstRecent, ClearRecent);
  for (const std::string& path : PathsOf(reread)) EXPECT_NE(files[7], path);
  open();
  EXPECT_EQ(14, GetMenuItemCount(menu));
  EXPECT_EQ("&3 recent 6.txt", ItemText(menu, 4));

  // Cleared, the section is empty again.
  recent.Clear();
  open();
  EXPECT_EQ(5, GetMenuItemCount(menu));
  EXPECT_TRUE(StateOf(menu, ClearRecent) & MFS_DISABLED);
  DestroyMenu(menu);
}

}  // namespace
