// The real MenuDemo.exe, started as its own process: its window's name
// follows the file it was started from, it shows sized, centred and with a
// menu bar, its About box belongs to its window, and Exit and closing the
// window both end it with exit code 0. Every wait has a limit.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "MessageBoxWatcher.h"
#include "TestWindows.h"

namespace {

constexpr DWORD StartMilliseconds = 30000;
constexpr DWORD EndMilliseconds = 30000;
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;

std::string DirectoryOf(const std::string& path) {
  return path.substr(0, path.find_last_of('\\') + 1);
}

// MenuDemo.exe is built into the bin directory this test runs from.
std::string ProgramPath() {
  return BesideThisExecutable("MenuDemo.exe");
}

// A private directory under the temporary one, removed with what it holds.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    root_ = std::string(temp) + "MenuDemoProgramTest." + std::to_string(GetCurrentProcessId()) + "." +
            std::to_string(next_++);
    CreateDirectoryA(root_.c_str(), nullptr);
  }
  ~ScratchDirectory() {
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) DeleteFileA(it->c_str());
    for (auto it = directories_.rbegin(); it != directories_.rend(); ++it) RemoveDirectoryA(it->c_str());
    RemoveDirectoryA(root_.c_str());
  }
  // Copies `source` to root\directory\name and returns the new path.
  std::string Copy(const std::string& source, const std::string& directory, const std::string& name) {
    const std::string folder = root_ + "\\" + directory;
    CreateDirectoryA(folder.c_str(), nullptr);
    directories_.push_back(folder);
    std::string target = folder + "\\" + name;
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) return std::string();
    files_.push_back(target);
    return target;
  }

 private:
  static int next_;
  std::string root_;
  std::vector<std::string> directories_;
  std::vector<std::string> files_;
};
int ScratchDirectory::next_ = 0;

// One run of the program. Whatever the test does, the process is gone when
// this ends: a run still going after its test is terminated.
class ProgramRun {
 public:
  explicit ProgramRun(const std::string& path, int showCommand = -1) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (showCommand >= 0) {
      startup.dwFlags = STARTF_USESHOWWINDOW;
      startup.wShowWindow = static_cast<WORD>(showCommand);
    }
    std::string commandLine = "\"" + path + "\"";
    started_ = CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                              DirectoryOf(path).c_str(), &startup, &process_) != 0;
  }
  ~ProgramRun() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, EndMilliseconds);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Started() const { return started_; }
  DWORD Id() const { return process_.dwProcessId; }

  // The process's top-level window of that class once the program waits
  // for input, that is, once it has shown the window and entered its loop;
  // null if none shows within the limit or the process ends first.
  HWND WaitForWindow(const char* className) const {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < StartMilliseconds) {
      if (const HWND window = WindowOfProcess(className, process_.dwProcessId, true)) {
        if (WaitForInputIdle(process_.hProcess, StartMilliseconds) != 0) return nullptr;
        return window;
      }
      if (WaitForSingleObject(process_.hProcess, 20) != WAIT_TIMEOUT) return nullptr;
    }
    return nullptr;
  }

  // The exit code once the process has ended; -1 if it is still running
  // after the limit.
  long WaitForExit() const {
    if (WaitForSingleObject(process_.hProcess, EndMilliseconds) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
  }
  bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

 private:
  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

struct NameCase {
  const char* directory;
  const char* file;
  const char* expected;
};

TEST(ProgramTest, CaptionAndClassFollowTheFileItWasStartedFromAndCloseEndsWithZero) {
  const NameCase cases[] = {
      // A dot in a directory does not count; the first dot of the name does.
      {"Old.Apps", "my.demo.exe", "my"},
      {"Apps", "Demo.exe", "Demo"},
  };
  for (const NameCase& row : cases) {
    SCOPED_TRACE(row.file);
    ScratchDirectory scratch;
    const std::string copy = scratch.Copy(ProgramPath(), row.directory, row.file);
    ASSERT_FALSE(copy.empty()) << "cannot copy " << ProgramPath();
    ProgramRun run(copy);
    ASSERT_TRUE(run.Started());
    const HWND window = run.WaitForWindow(row.expected);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(row.expected, CaptionOf(window));
    EXPECT_EQ(row.expected, ClassNameOf(window));

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, run.WaitForExit());
  }
}

TEST(ProgramTest, ShowsAt360By260ClientCentredWithAMenuBar) {
  ProgramRun run(ProgramPath());
  ASSERT_TRUE(run.Started());
  const HWND window = run.WaitForWindow("MenuDemo");
  ASSERT_NE(nullptr, window);
  EXPECT_EQ("MenuDemo", CaptionOf(window));
  ASSERT_EQ(ScreenWidth, GetSystemMetrics(SM_CXSCREEN));
  ASSERT_EQ(ScreenHeight, GetSystemMetrics(SM_CYSCREEN));

  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(360, client.right - client.left);
  EXPECT_EQ(260, client.bottom - client.top);
  RECT frame{};
  ASSERT_TRUE(GetWindowRect(window, &frame));
  EXPECT_EQ((ScreenWidth - (frame.right - frame.left)) / 2, frame.left);
  EXPECT_EQ((ScreenHeight - (frame.bottom - frame.top)) / 2, frame.top);
  // A top-level window with a frame and a menu bar: the window is larger
  // than its client area by more than the frame alone.
  EXPECT_GT(frame.right - frame.left, 360);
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
  EXPECT_EQ("About ...", boxes[0].caption);
  EXPECT_EQ(
      "MenuDemo\r\rMenus built and changed at run time\r"
      "through a thin object layer over the Windows API.",
      boxes[0].text);
  EXPECT_EQ(window, boxes[0].owner);
  EXPECT_EQ(std::vector<std::string>{"OK"}, boxes[0].buttons);

  // Closing the box ends only the box.
  EXPECT_TRUE(run.Running());
  EXPECT_TRUE(IsWindow(window));

  PostMessageA(window, WM_COMMAND, MAKEWPARAM(200, 0), 0);
  EXPECT_EQ(0, run.WaitForExit());
}

}  // namespace
