// The executable's base name: directories go first, then everything from the
// first dot of the file name on.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include <MenuDemo/ModuleName.h>

using namespace MenuDemo;

namespace {

struct BaseNameCase {
  const char* path;
  const char* expected;
};

TEST(ModuleNameTest, BaseNameOfPaths) {
  const BaseNameCase cases[] = {
      {"C:\\Apps\\Demo.exe", "Demo"},
      // A dot in a directory must not cut: directories are gone first.
      {"C:\\Old.Apps\\Demo.exe", "Demo"},
      // The first dot of the name, not the last.
      {"C:\\Apps\\my.demo.exe", "my"},
      // A name that would be empty is kept whole: a window needs a class.
      {"C:\\Apps\\.demo.exe", ".demo.exe"},
      {"C:\\Apps\\..exe", "..exe"},
      {".exe", ".exe"},
      {"C:\\Old.Apps\\.x", ".x"},
      // No dot: the name is kept whole so the window class is never unnamed.
      {"C:\\Apps\\Demo", "Demo"},
      {"Demo", "Demo"},
      {"Demo.exe", "Demo"},
      // Only the backslash separates; slashes and colons are ordinary.
      {"C:/Apps/Demo.exe", "C:/Apps/Demo"},
      {"C:/Old.Apps\\Demo.exe", "Demo"},
      {"C:Demo.exe", "C:Demo"},
      {"\\\\server\\share\\Tool.v2.exe", "Tool"},
      {"C:\\Apps\\", ""},
      {"", ""},
  };
  for (const BaseNameCase& row : cases) {
    SCOPED_TRACE(row.path);
    EXPECT_STREQ(row.expected, BaseNameOf(row.path).c_str());
  }
}

struct StripCase {
  const char* text;
  bool stripped;
  const char* after;
};

TEST(ModuleNameTest, StripLeadingDirectoryRemovesThroughFirstBackslash) {
  const StripCase cases[] = {
      {"a\\b\\c", true, "b\\c"}, {"abc", false, "abc"}, {"abc\\", true, ""},
      {"a/b", false, "a/b"},     {"\\", true, ""},      {"\\\\x", true, "\\x"},
      {"C:\\x.y", true, "x.y"},  {"C:x", false, "C:x"}, {"", false, ""},
  };
  for (const StripCase& row : cases) {
    SCOPED_TRACE(row.text);
    TText text = row.text;
    EXPECT_EQ(row.stripped, StripLeadingDirectory(text));
    EXPECT_STREQ(row.after, text.c_str());
  }
}

TEST(ModuleNameTest, ModuleBaseNameIsTheRunningExecutable) {
  char path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  ASSERT_GT(length, 0u);
  // Wine gives a full Windows path; the executable is UtilFuncTests.exe.
  ASSERT_NE(std::string::npos, std::string(path, length).find('\\')) << path;
  EXPECT_STREQ("UtilFuncTests", ModuleBaseName().c_str()) << path;
}

}  // namespace
