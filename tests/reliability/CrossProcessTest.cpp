// The real MenuDemo.exe, started beside this test, under a storm of
// messages sent and posted from this process; it must keep answering and
// end with exit code 0 on WM_CLOSE. Menus cannot be read across processes
// under Wine, so their state is tested in-process (ReliabilityTests).
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstddef>

#include <cstdio>
#include <string>
#include <vector>

#include <MenuDemo/StandardCommands.h>

#include "ForeignMessages.h"
#include "ProgramRun.h"
#include "StormMessages.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

constexpr int MessagesPerScale = 4000;
constexpr std::uint32_t DefaultSeed = 0xC0FFEEu;
// A program that starts or ends at all does so within a fraction of the
// hang guard (how fast is make bench's figure, not this test's).
constexpr DWORD StartWait = HangGuardMilliseconds;
constexpr DWORD ExitWait = HangGuardMilliseconds;
constexpr DWORD ForgedExitWait = HangGuardMilliseconds;
constexpr UINT SendTimeout = HangGuardMilliseconds;
constexpr char ProgramClass[] = "MenuDemo";

// The program's identifiers (see app/DemoMenus.h) but Exit and About.
const std::vector<UINT> ProgramCommands = {TestCommand, 203, 204, 205, 206,  207, 208,
                                           209,         300, 301, 302, 1000, 1001};

TEST(CrossProcess, ProgramSurvivesForeignMessagesAndExitsWithZero) {
  const std::uint32_t seed = StormSeed(DefaultSeed);
  const int total = MessagesPerScale * SoakScale();
  const std::string trace = "storm seed " + std::to_string(seed);
  SCOPED_TRACE(trace);

  const std::string path = BesideThisExecutable("MenuDemo.exe");
  ProgramRun run(path);
  ASSERT_TRUE(run.Started()) << path << ": error " << run.StartError();
  const HWND window = run.WaitForWindow(ProgramClass, StartWait);
  ASSERT_NE(window, nullptr) << "no MenuDemo window of the started program within " << StartWait
                             << " ms";

  StormGenerator storm(seed, window, nullptr, ProgramCommands);
  int sent = 0;
  int posted = 0;
  int unanswered = 0;
  int refused = 0;
  const DWORD started = GetTickCount();
  for (int index = 0; index < total; ++index) {
    const StormMessage message = storm.Next();
    // Every other message is posted; the rest wait for the answer.
    if (index % 2 == 0) {
      DWORD_PTR answer = 0;
      if (!SendMessageTimeoutA(window, message.Msg, message.WParam, message.LParam,
                               SMTO_ABORTIFHUNG, SendTimeout, &answer)) {
        ++unanswered;
      }
      ++sent;
    } else {
      if (!PostMessageA(window, message.Msg, message.WParam, message.LParam)) ++refused;
      ++posted;
    }
  }
  std::printf("[cross-process] %d sent, %d posted to MenuDemo.exe in %lu ms (seed %lu)\n", sent,
              posted, static_cast<unsigned long>(GetTickCount() - started),
              static_cast<unsigned long>(seed));
  std::fflush(stdout);

  EXPECT_EQ(unanswered, 0);
  EXPECT_EQ(refused, 0);
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, SendTimeout, &answer), 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(CaptionOf(window), "MenuDemo");

  // Posted behind every posted message of the storm.
  ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
  EXPECT_EQ(run.WaitForExit(ExitWait), 0)
      << "-1: MenuDemo.exe did not end within " << ExitWait << " ms of WM_CLOSE";
  EXPECT_FALSE(IsWindow(window));
}

// End messages from another process are not the window's end: sent or
// posted, they change nothing and the program ends as usual on WM_CLOSE,
// with code 0; it never runs on windowless.
// A real end inside a message sent from elsewhere (WM_CLOSE, Exit) is still
// the end.
TEST(CrossProcess, ForgedEndMessagesLeaveAProgramThatEndsWithZero) {
  const struct {
    const char* name;
    std::vector<UINT> messages;  // WM_COMMAND is Exit
    bool posted;
    bool lives;  // the program runs on after them
  } rows[] = {
      {"WM_NCDESTROY sent", {WM_NCDESTROY}, false, true},
      {"WM_DESTROY sent", {WM_DESTROY}, false, true},
      {"WM_NCDESTROY then WM_DESTROY sent", {WM_NCDESTROY, WM_DESTROY}, false, true},
      {"WM_NCDESTROY posted", {WM_NCDESTROY}, true, true},
      {"WM_DESTROY posted", {WM_DESTROY}, true, true},
      {"WM_CLOSE sent", {WM_CLOSE}, false, false},
      {"Exit sent", {WM_COMMAND}, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = BesideThisExecutable("MenuDemo.exe");
    ProgramRun run(path);
    ASSERT_TRUE(run.Started()) << path << ": error " << run.StartError();
    const HWND window = run.WaitForWindow(ProgramClass, StartWait);
    ASSERT_NE(window, nullptr);

    DWORD_PTR answer = 0;
    for (const UINT message : row.messages) {
      const WPARAM wParam = message == WM_COMMAND ? WPARAM{ExitCommand} : 0;
      if (row.posted) {
        EXPECT_TRUE(PostMessageA(window, message, wParam, 0));
      } else {
        EXPECT_NE(
            SendMessageTimeoutA(window, message, wParam, 0, SMTO_ABORTIFHUNG, SendTimeout, &answer),
            0);
      }
    }
    if (row.lives) {
      EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, SendTimeout, &answer),
                0);
      EXPECT_TRUE(IsWindow(window));
      EXPECT_EQ(CaptionOf(window), "MenuDemo");
      EXPECT_TRUE(run.Running());
    }
    // A program that has ended by itself has no window left to take it.
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(ForgedExitWait), 0)
        << "-1: MenuDemo.exe did not end within " << ForgedExitWait << " ms of WM_CLOSE";
  }
}

// The program's commit charge at its highest so far (Wine leaves the
// private bytes at 0); 0 when it cannot be read.
std::size_t PeakMemoryOf(const ProgramRun& run) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, run.Id());
  if (!process) return 0;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  const BOOL read = GetProcessMemoryInfo(process, &counters, sizeof counters);
  CloseHandle(process);
  return read ? counters.PeakPagefileUsage : 0;
}

// The foreign-message cases (ForeignMessages.h) on the real program, one
// run each: forged DPI changes, creation messages and a slot write long
// after the creation, About by the thousand. It must still answer, keep its
// bar (never rebuilt) and end with 0 on WM_CLOSE, without having grown by
// more than a few MB; a posted message follows each case, since a fault in
// a sent one is swallowed. Its menus and handles are read back
// where the window is hosted in the test process (ForeignMessageTests).
TEST(CrossProcess, ForeignMessagesLeaveAProgramThatAnswersAndExitsWithZero) {
  constexpr std::size_t MemoryGrowthBound = 4u << 20;
  std::size_t growth = 0;
  for (const ForeignCase& foreign : ForeignCases()) {
    SCOPED_TRACE(foreign.name);
    const std::string path = BesideThisExecutable("MenuDemo.exe");
    ProgramRun run(path);
    ASSERT_TRUE(run.Started()) << path << ": error " << run.StartError();
    const HWND window = run.WaitForWindow(ProgramClass, StartWait);
    ASSERT_NE(window, nullptr);
    const HMENU bar = GetMenu(window);
    ASSERT_NE(bar, nullptr);
    const std::size_t before = PeakMemoryOf(run);

    const Delivery delivery = Deliver(window, foreign, SendTimeout);
    EXPECT_EQ(ExitCodeOf(foreign, delivery) & ~SlotRefusedBit, 0) << Describe(foreign, delivery);
    // Posted last: behind every message of the case.
    DWORD_PTR answer = 0;
    EXPECT_TRUE(PostMessageA(window, WM_NULL, 0, 0));
    EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, SendTimeout, &answer),
              0);
    EXPECT_TRUE(run.Running());
    EXPECT_EQ(CaptionOf(window), "MenuDemo");
    EXPECT_EQ(GetMenu(window), bar) << "the bar was built again";
    const std::size_t after = PeakMemoryOf(run);
    const std::size_t grown = after > before ? after - before : 0;
    growth = std::max(growth, grown);
    EXPECT_LT(grown, MemoryGrowthBound + PlatformBuffers(foreign));

    // About boxes open still are closed with it.
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(ForgedExitWait), 0)
        << "-1: MenuDemo.exe did not end within " << ForgedExitWait << " ms of WM_CLOSE";
  }
  std::printf("[cross-process] %d foreign-message cases, peak memory growth %lu KiB\n",
              static_cast<int>(ForeignCases().size()), static_cast<unsigned long>(growth / 1024));
  std::fflush(stdout);
}

}  // namespace
