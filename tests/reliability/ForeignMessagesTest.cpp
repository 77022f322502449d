// The program's own window in this process, and another process
// (ForeignSender.exe) sending and posting it what a hostile or careless
// neighbour would: forged DPI changes, creation messages long after the
// creation, a foreign write to the window's slot, About by the thousand,
// timer messages naming a procedure, end messages to a hidden or minimised
// window, the bar taken off it. The cases about the program's own loop
// (forged WM_QUIT) are the real program's only (CrossProcessTest).
// Menus can be read, and handle calls counted, only in-process; the
// messages still come from outside, as they would to the real program.
// For the forged DPI changes the window says it has moved to a screen of
// another DPI (MovedDpi), so that the program lays out anew and the
// message's numbers and rectangle are looked at, not set aside at once.
// A case survives when the window still answers, Test! still changes the
// bar as it should, every menu and GDI object the window made is released
// once, and WM_CLOSE ends it with code 0. Prints the line
//   foreign messages: N tried, N survived, peak memory growth K KiB
// that tools/run-tests copies into the output of make test.
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/StandardCommands.h>

#include "CheckingAllocator.h"
#include "DemoMenus.h"
#include "DestroyMenuCounter.h"
#include "ForeignMessages.h"
#include "HandleCallCounter.h"
#include "MessageBoxWatcher.h"
#include "PictureCallCounter.h"
#include "ProgramRun.h"
#include "ProgramUnderTest.h"
#include "ProgramWindow.h"
#include "TestWindows.h"
#include "WindowDpiOverride.h"

using namespace MenuDemo;

namespace {

constexpr DWORD SenderWait = 60000;
// A foreign process may not make the program allocate more than a few MB.
constexpr std::size_t MemoryGrowthBound = 4u << 20;

struct Memory {
  std::size_t now;
  std::size_t peak;
};

// This process's commit charge (Wine leaves the private bytes at 0), now and
// at its highest so far.
Memory ReadMemory() {
  CheckingAllocator::FlushQuarantine();
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return {counters.PagefileUsage, counters.PeakPagefileUsage};
}

std::string Hexadecimal(HWND window) {
  char text[2 * sizeof(void*) + 1];
  std::snprintf(text, sizeof text, "%llx",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
  return text;
}

// Runs this thread's messages until the process has ended, then what it
// left queued; false if it has not ended within the limit. A modal loop
// that a message opens runs them meanwhile.
bool PumpUntilEnded(const ProgramRun& run, DWORD milliseconds) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, run.Id());
  if (!process) return false;
  const DWORD start = GetTickCount();
  bool ended = false;
  while (!ended && GetTickCount() - start < milliseconds) {
    const DWORD left = milliseconds - (GetTickCount() - start);
    ended = MsgWaitForMultipleObjects(1, &process, FALSE, left, QS_ALLINPUT) == WAIT_OBJECT_0;
    PumpMessages();
  }
  CloseHandle(process);
  PumpMessages();
  return ended;
}

// Closes every message box of this process from the moment the sender has
// ended until Stop: boxes opened by the case stay open while it runs, so
// that a second box would be seen to open inside the first.
class BoxCloserAfter {
 public:
  explicit BoxCloserAfter(const ProgramRun& run)
      : process_(OpenProcess(SYNCHRONIZE, FALSE, run.Id())), thread_([this] { Close(); }) {}
  ~BoxCloserAfter() { Stop(); }
  BoxCloserAfter(const BoxCloserAfter&) = delete;
  BoxCloserAfter& operator=(const BoxCloserAfter&) = delete;

  // The boxes seen.
  int Stop() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    if (process_) CloseHandle(process_);
    process_ = nullptr;
    return boxes_;
  }

 private:
  void Close() {
    while (!done_ && process_ && WaitForSingleObject(process_, 20) == WAIT_TIMEOUT) {
    }
    MessageBoxWatcher watcher;
    while (!done_) Sleep(10);
    boxes_ = static_cast<int>(watcher.Stop().size());
  }

  HANDLE process_;
  std::atomic<bool> done_{false};
  int boxes_ = 0;
  std::thread thread_;
};

// One case on a window of its own; true when it survived. Failures are
// reported as they are found; the largest memory growth seen goes to
// `growth`.
bool RunCase(int index, const ForeignCase& foreign, std::size_t& growth) {
  SCOPED_TRACE(foreign.name);
  bool survived = true;
  const auto check = [&survived](bool holds, const char* what) {
    if (!holds) {
      survived = false;
      ADD_FAILURE() << what;
    }
  };

  // Counting from before the window's creation on.
  HandleCallCounter handles;
  PictureCallCounter pictures;
  DestroyMenuCounter destroys;
  if (!handles.Installed() || !pictures.Installed() || !destroys.Installed()) {
    ADD_FAILURE() << "the handle calls cannot be counted";
    return false;
  }
  const Memory before = ReadMemory();
  ProgramWindow program;
  const HWND window = program.handle;
  if (!window) {
    ADD_FAILURE() << "no program window";
    return false;
  }
  const std::vector<HMENU> menus = ProgramMenus(window);
  const int menusMade = handles.MenusCreated();
  WindowDpiOverride dpiOverride;
  if (!dpiOverride.Installed()) {
    ADD_FAILURE() << "the window's DPI cannot be chosen";
    return false;
  }
  if (foreign.message == WM_DPICHANGED) dpiOverride.Set(window, MovedDpi);
  const std::string caption = CaptionOf(window);

  int boxes = 0;
  {
    ProgramRun sender(BesideThisExecutable("ForeignSender.exe"), -1,
                      Hexadecimal(window) + " " + std::to_string(index));
    if (!sender.Started()) {
      ADD_FAILURE() << "ForeignSender.exe: error " << sender.StartError();
      return false;
    }
    BoxCloserAfter closer(sender);
    check(PumpUntilEnded(sender, SenderWait), "the sender did not end");
    boxes = closer.Stop();
    const long code = sender.WaitForExit(0);
    // The platform refuses a foreign slot write only where the slot is
    // not there to write; then nothing was tried.
    check((code & ~SlotRefusedBit) == 0, "a message went unanswered or was refused");
    if (code & SlotRefusedBit)
      std::printf("[foreign] %s: slot write refused\n", foreign.name.c_str());
  }
  const Memory after = ReadMemory();
  // Wine's peak is not always at or above an earlier reading of it.
  const auto increase = [](std::size_t from, std::size_t to) { return to > from ? to - from : 0; };
  const std::size_t grown =
      std::max(increase(before.now, after.now), increase(before.peak, after.peak));
  growth = std::max(growth, grown);
  check(grown < MemoryGrowthBound, "the program's memory grew by more than a few MB");

  // Still answering, and still the program's window.
  DWORD_PTR answer = 0;
  check(IsWindow(window) &&
            SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0,
        "the window no longer answers");
  if (!IsWindow(window)) return false;
  check(CaptionOf(window) == caption, "the caption changed");
  // One About box at most, whatever number of About commands came.
  check(boxes <= (foreign.message == WM_COMMAND || foreign.aboutFirst ? 1 : 0),
        "more than one About box opened");

  // Test! puts Option into the bar and takes it out again.
  OptionModel model;
  check(Divergence(window, model).empty(), "the menus changed");
  for (int toggle = 0; toggle < 2; ++toggle) {
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(TestCommand, 0), 0);
    model.Apply(MAKEWPARAM(TestCommand, 0), 0);
    const std::string divergence = Divergence(window, model);
    check(divergence.empty(), ("after Test!: " + divergence).c_str());
  }
  check(handles.MenusCreated() == menusMade, "menus were made again");

  // WM_CLOSE ends it with code 0, and everything it made is released once.
  SendMessageA(window, WM_CLOSE, 0, 0);
  check(!IsWindow(window), "WM_CLOSE left the window");
  check(TakeQuitCode() == 0, "the window's end did not post WM_QUIT with 0");
  check(LiveMenus(menus) == 0, "a menu outlived the window");
  check(destroys.DeadHandleCalls() == 0 && destroys.MaxCallsPerHandle() <= 1,
        "a menu was destroyed twice");
  check(pictures.MadeButNotDeletedOnce() == 0 && pictures.DeadHandleDeletes() == 0,
        "a picture was not deleted exactly once");
  check(handles.ObjectsDeleted() ==
            handles.BrushesCreated() + static_cast<int>(pictures.Made().size()),
        "a brush or picture was not deleted exactly once");
  return survived;
}

TEST(ForeignMessages, NoForeignMessageCrashesBloatsOrRebuildsTheProgram) {
  const std::vector<ForeignCase>& cases = ForeignCases();
  // What the first window and the first process started cost once is not
  // growth that a message caused.
  {
    ProgramWindow warmUp;
    ProgramRun sender(BesideThisExecutable("ForeignSender.exe"), -1, "0 0");
    ASSERT_TRUE(PumpUntilEnded(sender, SenderWait));
    ASSERT_EQ(ForeignSenderUsageCode, sender.WaitForExit(0));
  }
  int survived = 0;
  std::size_t growth = 0;
  int tried = 0;
  for (std::size_t index = 0; index < cases.size(); ++index) {
    // This thread's loop is the test's, not the program's.
    if (cases[index].loopOnly) continue;
    ++tried;
    std::size_t grown = 0;
    const bool lived = RunCase(static_cast<int>(index), cases[index], grown);
    growth = std::max(growth, grown);
    std::printf("[foreign] %s: %s, memory growth %lu KiB\n", cases[index].name.c_str(),
                lived ? "survived" : "failed", static_cast<unsigned long>(grown / 1024));
    std::fflush(stdout);
    if (lived) ++survived;
  }
  std::printf("foreign messages: %d tried, %d survived, peak memory growth %lu KiB\n", tried,
              survived, static_cast<unsigned long>(growth / 1024));
  std::fflush(stdout);
  EXPECT_EQ(tried, survived);
}

// A text of 1 MB sent from another process makes Wine's GetMessageA fail;
// the loop then dispatches nothing, and the message before it does not
// come again. On a thread of its own: Wine leaves the receiving thread
// reporting itself inside a sent message for good.
constexpr UINT ReplayProbe = WM_APP + 3;
std::atomic<int> probesArrived{0};
HANDLE probeArrived = nullptr;

LRESULT CALLBACK CountProbes(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == ReplayProbe) {
    ++probesArrived;
    SetEvent(probeArrived);
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(ForeignMessages, AnUndeliverableSentMessageMakesTheLoopDispatchNothing) {
  const std::vector<ForeignCase>& cases = ForeignCases();
  const auto large = std::find_if(cases.begin(), cases.end(), [](const ForeignCase& foreign) {
    return foreign.payload == ForeignPayload::LargeText;
  });
  ASSERT_NE(large, cases.end());
  probesArrived = 0;
  probeArrived = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE windowMade = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(probeArrived, nullptr);
  ASSERT_NE(windowMade, nullptr);
  HWND window = nullptr;
  int code = -1;
  std::thread loop([&] {
    window = CreatePlainWindow(CountProbes, "undeliverable");
    SetEvent(windowMade);
    if (window) code = RunMessageLoop();
  });
  WaitForSingleObject(windowMade, SenderWait);
  ASSERT_NE(window, nullptr);
  // The probe is the last message the loop took before the text comes.
  ASSERT_TRUE(PostMessageA(window, ReplayProbe, 0, 0));
  EXPECT_EQ(WaitForSingleObject(probeArrived, SenderWait), WAIT_OBJECT_0);
  {
    ProgramRun sender(BesideThisExecutable("ForeignSender.exe"), -1,
                      Hexadecimal(window) + " " + std::to_string(large - cases.begin()));
    ASSERT_TRUE(sender.Started());
    EXPECT_TRUE(PumpUntilEnded(sender, SenderWait));
  }
  // Behind the sender's trailing messages.
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, SenderWait, &answer), 0);
  EXPECT_EQ(probesArrived.load(), 1) << "the message before the failure was dispatched again";
  SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_NORMAL, SenderWait, &answer);
  loop.join();
  EXPECT_EQ(code, 0);
  CloseHandle(windowMade);
  CloseHandle(probeArrived);
}

}  // namespace
