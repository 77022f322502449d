// A program started as a process of its own, for tests that drive a real
// executable from outside. Whatever the test does, the process is gone when
// the run ends: a run still going is terminated. Every wait has a limit.
#pragma once

#include <windows.h>

#include "HangGuard.h"

#include <string>

class ProgramRun {
 public:
  static constexpr DWORD DefaultWait = HangGuardMilliseconds;
  static constexpr UINT TerminatedCode = 99;  // exit code of a run ended by the test

  // Starts `path` in its own directory; showCommand >= 0 is handed to the
  // program through its start-up information (STARTF_USESHOWWINDOW), and
  // arguments follow the program's name on its command line; a desktop
  // named (CreateDesktopA) is where its windows go instead of the caller's.
  // The wide path may name a file in any script.
  explicit ProgramRun(const std::wstring& path, int showCommand = -1,
                      const std::wstring& arguments = std::wstring(),
                      const std::wstring& desktop = std::wstring());
  explicit ProgramRun(const std::string& path, int showCommand = -1,
                      const std::string& arguments = std::string(),
                      const std::string& desktop = std::string());
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Started() const { return started_; }
  // The platform's error when the start failed.
  DWORD StartError() const { return startError_; }
  DWORD Id() const { return process_.dwProcessId; }
  bool Running() const;

  // The process's visible top-level window of that class (any class for
  // null) once the program
  // waits for input, that is, once it has shown the window and entered its
  // loop; null if none shows within the limit or the process ends first.
  HWND WaitForWindow(const char* className, DWORD milliseconds = DefaultWait) const;
  // The exit code once the process has ended; -1 if it is still running
  // after the limit.
  long WaitForExit(DWORD milliseconds = DefaultWait) const;

 private:
  bool started_ = false;
  DWORD startError_ = 0;
  PROCESS_INFORMATION process_{};
};
