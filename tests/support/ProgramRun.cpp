/*
 * Starts a program with CreateProcessW and holds its handles until the destructor, which ends the
 * process if it still runs. The narrow constructor converts its strings and delegates to the wide
 * one, where started_ and startError_ are settled for good. The waits work on the process handle
 * and return null or -1 at once when nothing was started.
 */
#include "ProgramRun.h"

#include "TestWindows.h"

namespace {

constexpr DWORD PollMilliseconds = 20;
constexpr int StartAttempts = 3;
constexpr DWORD RetryMilliseconds = 100;

std::wstring DirectoryOf(const std::wstring& path) {
  // Keeps the trailing backslash. Without one in the path, npos + 1 wraps to 0 and the result is
  // empty.
  return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace

ProgramRun::ProgramRun(const std::wstring& path, int showCommand, const std::wstring& arguments,
                       const std::wstring& desktop) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring desktopName = desktop;
  // lpDesktop is a pointer to non-const text, hence the local copy, which has to live until
  // CreateProcessW has run.
  if (!desktopName.empty()) startup.lpDesktop = &desktopName[0];
  if (showCommand >= 0) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
  }
  // The quotes keep a path with spaces together as one argument. CreateProcessW may write into
  // this buffer, so it cannot be a constant.
  std::wstring commandLine = L"\"" + path + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  // Under load Wine now and then fails a start with ERROR_INTERNAL_ERROR,
  // the program untouched: that one error is worth another try or two.
  for (int attempt = 0; attempt < StartAttempts; ++attempt) {
    started_ = CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                              DirectoryOf(path).c_str(), &startup, &process_) != 0;
    if (started_) break;
    startError_ = GetLastError();
    if (startError_ != ERROR_INTERNAL_ERROR) break;
    Sleep(RetryMilliseconds);
  }
  // An earlier attempt may have left its error behind.
  if (started_) startError_ = 0;
}

ProgramRun::ProgramRun(const std::string& path, int showCommand, const std::string& arguments,
                       const std::string& desktop)
    : ProgramRun(WideOf(path), showCommand, WideOf(arguments), WideOf(desktop)) {}

ProgramRun::~ProgramRun() {
  if (!started_) return;
  if (Running()) {
    TerminateProcess(process_.hProcess, TerminatedCode);
    // TerminateProcess only starts the end, so the wait is what makes sure the process is gone.
    WaitForSingleObject(process_.hProcess, DefaultWait);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool ProgramRun::Running() const {
  return started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

HWND ProgramRun::WaitForWindow(const char* className, DWORD milliseconds) const {
  if (!started_) return nullptr;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    if (const HWND window = WindowOfProcess(className, process_.dwProcessId, true)) {
      // Nonzero stands for a timeout as well as for a failure.
      if (WaitForInputIdle(process_.hProcess, milliseconds) != 0) return nullptr;
      return window;
    }
    // A program that ended will show no window.
    if (WaitForSingleObject(process_.hProcess, PollMilliseconds) != WAIT_TIMEOUT) return nullptr;
  }
  return nullptr;
}

long ProgramRun::WaitForExit(DWORD milliseconds) const {
  if (!started_) return -1;
  if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  // An exception code such as 0xC0000005 turns negative in a 32-bit long; cast it back to DWORD to
  // compare.
  return static_cast<long>(code);
}
