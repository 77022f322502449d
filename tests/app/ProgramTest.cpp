// The real MenuDemo.exe, started as its own process: its window's name
// follows the file it was started from, it shows sized, centred and with a
// menu bar, its About box belongs to its window, and Exit and closing the
// window both end it with exit code 0. Every wait has a limit.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <MenuDemo/StandardCommands.h>
#include <MenuDemo/TSDIMainWindow.h>

#include "Application.h"
#include "MessageBoxWatcher.h"
#include "ProgramRun.h"
#include "TestWindows.h"

namespace {

constexpr DWORD StartMilliseconds = HangGuardMilliseconds;
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;

// MenuDemo.exe is built into the bin directory this test runs from.
std::wstring ProgramPath() {
  return WideOf(BesideThisExecutable("MenuDemo.exe"));
}

// A private directory under the temporary one, removed with what it holds.
// Wide paths throughout: the names the tests give may be in any script.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    root_ = std::wstring(temp) + L"MenuDemoProgramTest." + std::to_wstring(GetCurrentProcessId()) +
            L"." + std::to_wstring(next_++);
    CreateDirectoryW(root_.c_str(), nullptr);
  }
  ~ScratchDirectory() {
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) DeleteFileW(it->c_str());
    for (auto it = directories_.rbegin(); it != directories_.rend(); ++it)
      RemoveDirectoryW(it->c_str());
    RemoveDirectoryW(root_.c_str());
  }
  // Copies `source` to root\directory\name and returns the new path.
  std::wstring Copy(const std::wstring& source, const std::wstring& directory,
                    const std::wstring& name) {
    const std::wstring folder = root_ + L"\\" + directory;
    CreateDirectoryW(folder.c_str(), nullptr);
    directories_.push_back(folder);
    std::wstring target = folder + L"\\" + name;
    if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) return std::wstring();
    files_.push_back(target);
    return target;
  }

 private:
  static int next_;
  std::wstring root_;
  std::vector<std::wstring> directories_;
  std::vector<std::wstring> files_;
};
int ScratchDirectory::next_ = 0;

struct NameCase {
  std::wstring directory;
  std::wstring file;
  std::wstring expected;
};

// The caption and the class name are the file's base name in whatever
// script it is written, read back through the wide calls: the program's
// ANSI calls carry UTF-8. A path longer in UTF-8 than MAX_PATH bytes, yet
// shorter than MAX_PATH characters, still gives the whole name.
TEST(ProgramTest, CaptionAndClassFollowTheFileItWasStartedFromAndCloseEndsWithZero) {
  const NameCase cases[] = {
      // A dot in a directory does not count; the first dot of the name does.
      {L"Old.Apps", L"my.demo.exe", L"my"},
      {L"Apps", L"Demo.exe", L"Demo"},
      {L"Программы", L"Меню.demo.exe", L"Меню"},
      {L"程序", L"菜单.exe", L"菜单"},
      {L"Données", L"Café Crème.exe", L"Café Crème"},
      // Outside the Basic Multilingual Plane: a surrogate pair in UTF-16.
      {L"Apps", L"Menu\U0001F354.exe", L"Menu\U0001F354"},
      // 90 characters of three UTF-8 bytes each.
      {std::wstring(90, L'\u83DC'), L"\u957F\u8DEF\u5F84.exe", L"\u957F\u8DEF\u5F84"},
      // Led by none, one or two bytes: whatever the length of the temporary
      // directory, one of these puts a character across the end of a
      // MAX_PATH buffer, where the platform cuts the name short of the end.
      {std::wstring(84, L'\u83DC'), L"\u957F\u8DEF\u5F84.exe", L"\u957F\u8DEF\u5F84"},
      {L"a" + std::wstring(84, L'\u83DC'), L"\u957F\u8DEF\u5F84.exe", L"\u957F\u8DEF\u5F84"},
      {L"ab" + std::wstring(84, L'\u83DC'), L"\u957F\u8DEF\u5F84.exe", L"\u957F\u8DEF\u5F84"},
  };
  for (const NameCase& row : cases) {
    SCOPED_TRACE(Utf8Of(row.directory + L"\\" + row.file));
    ScratchDirectory scratch;
    const std::wstring copy = scratch.Copy(ProgramPath(), row.directory, row.file);
    ASSERT_FALSE(copy.empty()) << "cannot copy " << Utf8Of(ProgramPath());
    ASSERT_LT(copy.size(), static_cast<size_t>(MAX_PATH));
    ProgramRun run(copy);
    ASSERT_TRUE(run.Started()) << "error " << run.StartError();
    // Found by process: a wrong name is then a mismatch, not a time-out.
    const HWND window = run.WaitForWindow(nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(Utf8Of(row.expected), Utf8Of(WideCaptionOf(window)));
    EXPECT_EQ(Utf8Of(row.expected), Utf8Of(WideClassNameOf(window)));

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, run.WaitForExit());
  }
}

// In units of 96 DPI: at 144 DPI the client area is 540 by 390.
TEST(ProgramTest, ShowsAt360By260ClientCentredWithAMenuBar) {
  const UINT dpi = SessionDpi();
  ASSERT_EQ(dpi, ScreenDpi());
  ProgramRun run(ProgramPath());
  ASSERT_TRUE(run.Started());
  const HWND window = run.WaitForWindow("MenuDemo");
  ASSERT_NE(nullptr, window);
  EXPECT_EQ("MenuDemo", CaptionOf(window));
  ASSERT_EQ(ScreenWidth, GetSystemMetrics(SM_CXSCREEN));
  ASSERT_EQ(ScreenHeight, GetSystemMetrics(SM_CYSCREEN));

  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(AtDpi(360, dpi), client.right - client.left);
  EXPECT_EQ(AtDpi(260, dpi), client.bottom - client.top);
  RECT frame{};
  ASSERT_TRUE(GetWindowRect(window, &frame));
  EXPECT_EQ((ScreenWidth - (frame.right - frame.left)) / 2, frame.left);
  EXPECT_EQ((ScreenHeight - (frame.bottom - frame.top)) / 2, frame.top);
  // A top-level window with a frame and a menu bar: the window is larger
  // than its client area by more than the frame alone.
  EXPECT_GT(frame.right - frame.left, AtDpi(360, dpi));
  EXPECT_NE(nullptr, GetMenu(window));
  EXPECT_FALSE(IsIconic(window));

  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, run.WaitForExit());
}

TEST(ProgramTest, StartsWithTheShowCommandItWasGiven) {
  ProgramRun run(ProgramPath(), SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(run.Started());
  const HWND window = run.WaitForWindow("MenuDemo");
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(IsIconic(window));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, run.WaitForExit());
}

TEST(ProgramTest, AboutBoxBelongsToTheWindowAndExitEndsWithZero) {
  ProgramRun run(ProgramPath());
  ASSERT_TRUE(run.Started());
  const HWND window = run.WaitForWindow("MenuDemo");
  ASSERT_NE(nullptr, window);

  MessageBoxWatcher watcher(run.Id());
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(202, 0), 0);
  ASSERT_TRUE(watcher.WaitForCount(1, StartMilliseconds));
  const std::vector<SeenBox> boxes = watcher.Stop();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(MenuDemo::AboutCaption, boxes[0].caption);
  EXPECT_EQ(MenuDemo::AboutText, boxes[0].text);
  EXPECT_EQ(window, boxes[0].owner);
  EXPECT_EQ(std::vector<std::string>{"OK"}, boxes[0].buttons);

  // Closing the box ends only the box.
  EXPECT_TRUE(run.Running());
  EXPECT_TRUE(IsWindow(window));

  PostMessageA(window, WM_COMMAND, MAKEWPARAM(200, 0), 0);
  EXPECT_EQ(0, run.WaitForExit());
}

BOOL CALLBACK NoteChild(HWND child, LPARAM children) {
  reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
  return TRUE;
}

// Started under the name of a class that the platform has already (a
// control's, the dialog's, the menu's), the program keeps its caption but
// takes another class name, so that its About box is still made of real
// controls: each child answers WM_GETDLGCODE as a control does, and the
// box's own OK button closes it.
TEST(ProgramTest, StartedUnderASystemClassNameItsAboutBoxStillWorks) {
  const wchar_t* const names[] = {L"Button", L"Static", L"#32770", L"#32768", L"Edit"};
  for (const wchar_t* name : names) {
    SCOPED_TRACE(Utf8Of(name));
    ScratchDirectory scratch;
    const std::wstring copy = scratch.Copy(ProgramPath(), L"Apps", std::wstring(name) + L".exe");
    ASSERT_FALSE(copy.empty());
    ProgramRun run(copy);
    ASSERT_TRUE(run.Started()) << "error " << run.StartError();
    const HWND window = run.WaitForWindow(nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(Utf8Of(name), Utf8Of(WideCaptionOf(window)));
    EXPECT_EQ("MenuDemo:" + Utf8Of(name), Utf8Of(WideClassNameOf(window)));

    PostMessageA(window, WM_COMMAND, MAKEWPARAM(MenuDemo::AboutCommand, 0), 0);
    const HWND box = run.WaitForWindow("#32770", StartMilliseconds);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(window, GetWindow(box, GW_OWNER));
    std::vector<HWND> children;
    EnumChildWindows(box, NoteChild, reinterpret_cast<LPARAM>(&children));
    EXPECT_FALSE(children.empty()) << "a blank box";
    HWND ok = nullptr;
    for (HWND child : children) {
      SCOPED_TRACE(ClassNameOf(child) + " " + CaptionOf(child));
      DWORD_PTR code = 0;
      EXPECT_NE(0, SendMessageTimeoutA(child, WM_GETDLGCODE, 0, 0, SMTO_ABORTIFHUNG,
                                       StartMilliseconds, &code));
      EXPECT_NE(0u, code) << "not a control";
      if (ClassNameOf(child) == "Button" && CaptionOf(child) == "OK") ok = child;
    }
    ASSERT_NE(nullptr, ok);
    PostMessageA(ok, BM_CLICK, 0, 0);
    const DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < StartMilliseconds && run.Running()) {
      // A pause between looks; nothing here tells when another process's
      // window goes.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    EXPECT_FALSE(IsWindow(box)) << "its OK button did not close the box";
    EXPECT_TRUE(run.Running());

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, run.WaitForExit());
  }
}

// In UTF-8, as this program's ANSI calls are, a caption longer than the 255
// bytes a class name may have shows whole, and its class name is cut before
// the character that would cross the limit, never inside it.
TEST(ProgramTest, ALongUtf8CaptionGetsAClassNameCutAtACharacterBoundary) {
  ASSERT_EQ(static_cast<UINT>(CP_UTF8), GetACP());
  const struct {
    const char* name;
    std::wstring caption;
    std::wstring::size_type classLength;  // UTF-16 units of the class name
  } cases[] = {
      {"two-byte characters", std::wstring(200, L'\u0416'), 127},
      {"two ASCII, then two-byte", L"ab" + std::wstring(200, L'\u0416'), 128},
      {"three-byte characters", std::wstring(100, L'\u83DC'), 85},
      {"four-byte characters",
       [] {
         std::wstring text;
         for (int i = 0; i < 70; ++i) text += L"\U0001F354";
         return text;
       }(),
       126},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    auto* object = new MenuDemo::TSDIMainWindow(nullptr, Utf8Of(row.caption));
    ASSERT_TRUE(object->CreateAndShow()) << "error " << GetLastError();
    const HWND window = object->Handle;
    // Read in UTF-8, sized from the window: a wide read of an ANSI window
    // passes through a buffer of as many bytes as it has characters.
    EXPECT_EQ(Utf8Of(row.caption), CaptionOf(window));
    EXPECT_EQ(Utf8Of(row.caption.substr(0, row.classLength)), Utf8Of(WideClassNameOf(window)));
    EXPECT_TRUE(DestroyWindow(window));
  }
}

TEST(ProgramTest, AProgramWhoseWindowCannotBeCreatedEndsWithTheNoWindowCode) {
  ProgramRun run(BesideThisExecutable("RefusedWindowProgram.exe"));
  ASSERT_TRUE(run.Started());
  const long code = run.WaitForExit();
  EXPECT_NE(-1, code) << "a program without a window must not wait for one";
  EXPECT_NE(0, code) << "0 reads as a normal exit";
  EXPECT_EQ(NoMainWindowExitCode, code);
}

TEST(ProgramTest, AnAllocationThatFailsEndsWithTheOutOfMemoryCodeAndSaysSo) {
  // The program's standard error, in a file of its own.
  char directory[MAX_PATH] = {};
  char errors[MAX_PATH] = {};
  ASSERT_NE(0u, GetTempPathA(MAX_PATH, directory));
  ASSERT_NE(0u, GetTempFileNameA(directory, "mds", 0, errors));
  {
    ProgramRun run(BesideThisExecutable("StarvedProgram.exe"), -1,
                   std::string("\"") + errors + "\"");
    ASSERT_TRUE(run.Started());
    const long code = run.WaitForExit();
    EXPECT_NE(-1, code) << "the failed allocation must end the program";
    EXPECT_EQ(OutOfMemoryExitCode, code) << "3 is std::abort";
  }
  std::ifstream file(errors, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  file.close();
  DeleteFileA(errors);
  // The size the program asked for (StarvedProgram) and the exit code.
  EXPECT_EQ("MenuDemo: out of memory: " + std::to_string(SIZE_MAX / 2 + 1) +
                " bytes could not be allocated; exit code " + std::to_string(OutOfMemoryExitCode) +
                "\r\n",
            written);
}

TEST(ProgramTest, TheFinalisationDestroysTheDispatcher) {
  // What main leaves behind as it returns: where nothing is, the last
  // object's end took the Dispatcher with it already.
  const struct {
    const char* name;
    const char* left;
  } rows[] = {
      {"nothing: the window destroyed first", "destroyed"},
      {"a window with its subclass object", "object"},
      {"a hooked window whose object is gone", "hooked"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramRun run(BesideThisExecutable("DispatcherFinalisationProgram.exe"), -1, row.left);
    ASSERT_TRUE(run.Started());
    // 3: hooking a window made none; 4: still there after the finalisation;
    // 5: gone, but not its memory; 6: the check after main never ran; 7: one
    // existed before anything was hooked; 9: gone before main returned.
    EXPECT_EQ(0, run.WaitForExit());
  }
}

// A freed window object's block, taken again for an object made another
// way, without the checking allocator (which fills freed blocks).
TEST(ProgramTest, AFreedObjectsBlockVouchesForNoObjectMadeThereAnotherWay) {
  const struct {
    const char* name;
    const char* allocator;
    bool mayHideTheMark;  // the platform's heap writes its own links there
  } rows[] = {
      {"the C runtime's heap", "", true},
      {"a pool that links freed blocks through their first pointer", "pool", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramRun run(BesideThisExecutable("ReusedBlockProgram.exe"), -1, row.allocator);
    ASSERT_TRUE(run.Started());
    const long code = run.WaitForExit();
    // 2: another block came back; 3: the allocator wrote over the bytes
    // before the object itself (Wine's heap does on 64-bit builds); 4: the
    // object was taken as the layer's own; 5: refused with another error.
    if (row.mayHideTheMark && code == 3) continue;
    EXPECT_EQ(0, code);
  }
}

}  // namespace
