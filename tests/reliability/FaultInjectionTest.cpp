// The program's own life, start-up to exit, with one platform call made to
// fail at a time. A first run counts how often the session calls each
// import that can fail; then, for every import and every n up to its count,
// a child process (this executable started again with --fault-point) runs
// the same session with call n of that import failing. Each child is a
// fresh process, as the program is: no Dispatcher, no registered class and
// no application globals left over from another run, and a crash ends only
// that run. A run survives when it ends with the program's own exit code
// (0, or the code for a window that could not open), with every menu,
// window and brush it made released exactly once, its bitmaps still held,
// no object left behind on the heap, and no write after free.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/StandardCommands.h>
#include <MenuDemo/TMessageDispatcher.h>

#include "Application.h"
#include "CheckingAllocator.h"
#include "CrashExit.h"
#include "DemoMenus.h"
#include "InjectedFailures.h"
#include "MessageBoxWatcher.h"
#include "ProgramRun.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

const char PointOption[] = "--fault-point=";
const char ReportOption[] = "--report=";
const char NoPoint[] = "none";

// Exit codes of a child beyond the program's own two.
constexpr int SessionFaultExitCode = 3;  // the report says what went wrong
constexpr int SetupExitCode = 4;         // import-table entries missing

// A run takes well under a second; one still going after the hang guard
// has hung.
constexpr DWORD CensusMilliseconds = HangGuardMilliseconds;
constexpr DWORD RunMilliseconds = HangGuardMilliseconds;
constexpr int ParallelRuns = 6;

// The session: the commands a user gives between start-up and Exit.
const UINT Script[] = {TestCommand,         Option1Command, Option2Command, Option1Command,
                       AlphaCommand,        GammaCommand,   TestCommand,    CrossBitmapCommand,
                       CircleBitmapCommand, AboutCommand};

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// ---- the child: one run of the program ----

class Report {
 public:
  void Fault(const std::string& text) { faults_.push_back(text); }
  bool Clean() const { return faults_.empty(); }
  void Write(const std::string& path, bool fired, int exitCode) const {
    std::ofstream out(path);
    out << "fired " << (fired ? 1 : 0) << "\n";
    out << "exit " << exitCode << "\n";
    for (int import = 0; import < InjectedFailures::ImportCount(); ++import) {
      out << "calls " << InjectedFailures::ImportName(import) << " "
          << InjectedFailures::Calls(import) << "\n";
    }
    for (const std::string& fault : faults_) out << "fault " << fault << "\n";
  }

 private:
  std::vector<std::string> faults_;
};

bool QuitQueued() {
  MSG message;
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

// As main does: open the window, run the session, Exit, the message loop.
int RunProgram(Report& report) {
  if (!OpenMainWindow()) return NoMainWindowExitCode;
  const HWND window = InjectedFailures::FirstWindow();
  for (const UINT command : Script) {
    if (IsWindow(window)) SendMessageA(window, WM_COMMAND, command, 0);
  }
  // A user whose Exit did nothing tries once more.
  for (int attempt = 0; attempt < 2 && IsWindow(window); ++attempt) {
    SendMessageA(window, WM_COMMAND, ExitCommand, 0);
  }
  if (IsWindow(window)) {
    report.Fault("two Exit commands left the window open");
    return SessionFaultExitCode;
  }
  if (!QuitQueued()) {
    // The loop would wait for ever with no window to end it.
    report.Fault("the window is gone but no WM_QUIT is queued");
    return SessionFaultExitCode;
  }
  return RunMessageLoop();
}

void CheckWhatIsLeft(Report& report, bool objectsLeft, bool windowsLeft) {
  for (const std::string& fault : InjectedFailures::LedgerFaults()) report.Fault(fault);
  for (const HBITMAP bitmap : InjectedFailures::LoadedBitmaps()) {
    // The program keeps its bitmaps for its whole life, in its globals.
    if (bitmap != CrossBitmap && bitmap != CircleBitmap)
      report.Fault("a bitmap was loaded and lost");
    if (GetObjectType(bitmap) != OBJ_BITMAP) report.Fault("a bitmap the program keeps is gone");
  }
  if (InjectedFailures::LoadedBitmaps().size() > 2)
    report.Fault("more than two bitmaps were loaded");
  if (InjectedFailures::BitmapDeletions() != 0)
    report.Fault("a bitmap the program keeps was deleted");
  if (objectsLeft) report.Fault("subclass objects outlived their window");
  if (windowsLeft) report.Fault("a dead window is still listed as hooked");
}

int RunChild(const std::string& point, const std::string& reportPath) {
  ExitOnCrash();
  Report report;
  const std::vector<std::string> missing = InjectedFailures::Install();
  if (!missing.empty()) {
    for (const std::string& name : missing) report.Fault("no import-table entry for " + name);
    report.Write(reportPath, false, SetupExitCode);
    return SetupExitCode;
  }
  int import = -1;
  int nth = 0;
  if (point != NoPoint) {
    const std::string::size_type colon = point.find(':');
    import = InjectedFailures::ImportIndex(point.substr(0, colon));
    nth = colon == std::string::npos ? 0 : std::atoi(point.c_str() + colon + 1);
    if (import < 0 || nth < 1) {
      report.Fault("no such failure point: " + point);
      report.Write(reportPath, false, SetupExitCode);
      return SetupExitCode;
    }
  }

  const std::size_t blocksBefore = CheckingAllocator::Current().liveBlocks;
  int exitCode = 0;
  bool opened = false;
  {
    MessageBoxWatcher watcher;  // closes the About box with IDOK
    InjectedFailures::Arm(import, nth);
    exitCode = RunProgram(report);
    InjectedFailures::Disarm();
    opened = exitCode != NoMainWindowExitCode;
  }
  const bool objectsLeft = Dispatcher && Dispatcher->Objects->Count() != 0;
  const bool windowsLeft = Dispatcher && Dispatcher->HookedWindows->Count() != 0;
  // What the finalisation would do, done here so the heap can be counted
  // with nothing of the program left (and before the report allocates).
  delete Dispatcher;
  Dispatcher = nullptr;
  const std::size_t blocksAfter = CheckingAllocator::Current().liveBlocks;

  if (exitCode != 0 && exitCode != NoMainWindowExitCode && report.Clean()) {
    report.Fault("the program ended with code " + std::to_string(exitCode));
  }
  CheckWhatIsLeft(report, objectsLeft, windowsLeft);
  // A window object whose window never came to exist belongs to the entry,
  // which leaves it to the end of the process; anything else is a leak.
  if (opened && blocksAfter != blocksBefore) {
    report.Fault(std::to_string(static_cast<long>(blocksAfter - blocksBefore)) +
                 " heap blocks left behind");
  }
  // Ends the process with 0xDEAD on a write to freed memory.
  CheckingAllocator::FlushQuarantine();

  const bool fired = InjectedFailures::Fired();
  if (!report.Clean()) exitCode = SessionFaultExitCode;
  report.Write(reportPath, fired, exitCode);
  return exitCode;
}

// ---- the parent: runs the children ----

struct RunResult {
  std::string point;
  bool finished = false;
  DWORD exitCode = 0;
  bool fired = false;
  std::vector<std::pair<std::string, int>> calls;
  std::vector<std::string> faults;
  bool reported = false;

  bool Survived() const {
    return finished && reported && faults.empty() &&
           (exitCode == 0 || exitCode == NoMainWindowExitCode);
  }
  std::string Why() const {
    char code[32];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(exitCode));
    std::string why = finished ? std::string("exit code ") + code : "still running after the limit";
    if (finished && !reported) why += ", no report";
    for (const std::string& fault : faults) why += "; " + fault;
    return why;
  }
};

// One child run and the report it writes.
class ChildRun {
 public:
  ChildRun(const std::string& point, int serial) : point_(point), reportPath_(ReportPath(serial)) {
    DeleteFileA(reportPath_.c_str());
    run_ = std::make_unique<ProgramRun>(
        BesideThisExecutable("FaultInjectionTests.exe"), -1,
        PointOption + point + " \"" + ReportOption + reportPath_ + "\"");
  }
  ~ChildRun() {
    run_.reset();  // the process is gone before its report is removed
    DeleteFileA(reportPath_.c_str());
  }
  ChildRun(const ChildRun&) = delete;
  ChildRun& operator=(const ChildRun&) = delete;

  RunResult Result(DWORD milliseconds) const {
    RunResult result;
    result.point = point_;
    if (!run_->Started()) return result;
    const long exitCode = run_->WaitForExit(milliseconds);
    if (run_->Running()) return result;  // hung
    result.finished = true;
    result.exitCode = static_cast<DWORD>(exitCode);
    std::ifstream in(reportPath_);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string key;
      words >> key;
      if (key == "exit") {
        result.reported = true;
      } else if (key == "fired") {
        int fired = 0;
        words >> fired;
        result.fired = fired != 0;
      } else if (key == "calls") {
        std::string name;
        int count = 0;
        words >> name >> count;
        result.calls.emplace_back(name, count);
      } else if (key == "fault") {
        result.faults.push_back(line.substr(std::strlen("fault ")));
      }
    }
    return result;
  }

 private:
  static std::string ReportPath(int serial) {
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    return std::string(temp) + "FaultInjection." + std::to_string(GetCurrentProcessId()) + "." +
           std::to_string(serial) + ".txt";
  }

  std::string point_;
  std::string reportPath_;
  std::unique_ptr<ProgramRun> run_;
};

std::vector<RunResult> RunAll(const std::vector<std::string>& points) {
  std::vector<RunResult> results;
  for (std::size_t first = 0; first < points.size(); first += ParallelRuns) {
    std::vector<std::unique_ptr<ChildRun>> batch;
    for (std::size_t index = first; index < points.size() && index < first + ParallelRuns;
         ++index) {
      batch.push_back(std::make_unique<ChildRun>(points[index], static_cast<int>(index)));
    }
    const DWORD start = GetTickCount();
    for (const auto& run : batch) {
      const DWORD spent = GetTickCount() - start;
      results.push_back(run->Result(spent < RunMilliseconds ? RunMilliseconds - spent : 0));
    }
  }
  return results;
}

TEST(FaultInjection, EveryFailingCallOfTheProgramEndsInAKnownWay) {
  ChildRun censusRun(NoPoint, -1);
  const RunResult census = censusRun.Result(CensusMilliseconds);
  ASSERT_TRUE(census.Survived()) << "the session without failures: " << census.Why();
  ASSERT_EQ(census.exitCode, 0u);
  ASSERT_FALSE(census.fired);

  // The imports that every session reaches are reached: a hook that was
  // not installed, or an import the product no longer makes, shows as 0.
  std::vector<std::string> points;
  std::string unreached;
  ASSERT_EQ(static_cast<int>(census.calls.size()), InjectedFailures::ImportCount());
  for (const auto& calls : census.calls) {
    if (InjectedFailures::AlwaysReached(InjectedFailures::ImportIndex(calls.first))) {
      EXPECT_GT(calls.second, 0) << calls.first << " is never called by the session";
    }
    if (calls.second == 0) unreached += " " + calls.first;
    for (int nth = 1; nth <= calls.second; ++nth)
      points.push_back(calls.first + ":" + std::to_string(nth));
  }
  if (!unreached.empty()) std::printf("not called by this session:%s\n", unreached.c_str());

  std::vector<RunResult> results = RunAll(points);
  // A run whose failing call never came ended before it: a count that
  // depends on timing (painting) may come out lower than the census's.
  // Such a point runs once more; one that is still not reached is a
  // failure point the census counted and no run tested.
  std::vector<std::string> retried;
  for (const RunResult& result : results) {
    if (!result.fired && result.Survived()) retried.push_back(result.point);
  }
  const std::vector<RunResult> again = RunAll(retried);
  int fired = 0;
  int survived = 0;
  int neverReached = 0;
  const std::vector<RunResult>* const tries[] = {&results, &again};
  for (const std::vector<RunResult>* runs : tries) {
    for (const RunResult& result : *runs) {
      if (!result.fired && result.Survived()) {
        if (runs == &again) {
          ++neverReached;
          ADD_FAILURE() << result.point << ": counted by the census, never reached in two runs";
        }
        continue;
      }
      ++fired;
      if (result.Survived()) {
        ++survived;
      } else {
        ADD_FAILURE() << result.point << ": " << result.Why();
      }
    }
  }
  std::printf("fault injection: %d failure points, %d survived\n", fired, survived);
  std::printf("fault injection: %d runs ended before their call came, %d of them again\n",
              static_cast<int>(retried.size()), neverReached);
  std::fflush(stdout);
  EXPECT_EQ(0, neverReached);
  EXPECT_EQ(survived, fired);
}

}  // namespace

// A child run when started with --fault-point, the test suite otherwise.
int main(int argc, char** argv) {
  std::string point;
  std::string reportPath;
  for (int index = 1; index < argc; ++index) {
    if (StartsWith(argv[index], PointOption)) point = argv[index] + std::strlen(PointOption);
    if (StartsWith(argv[index], ReportOption)) reportPath = argv[index] + std::strlen(ReportOption);
  }
  if (!point.empty() && !reportPath.empty()) return RunChild(point, reportPath);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
