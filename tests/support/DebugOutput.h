// The lines this process writes with OutputDebugStringA while a capture
// lives, read in-process: the platform raises each line as an exception
// (DBG_PRINTEXCEPTION_C) before any debugger sees it, and a vectored
// handler notes it and lets it go on. Lines of this thread only, since
// other threads' output would be another test's.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class DebugOutput {
 public:
  DebugOutput();
  ~DebugOutput();
  DebugOutput(const DebugOutput&) = delete;
  DebugOutput& operator=(const DebugOutput&) = delete;

  // Every line so far, oldest first, and forgets them.
  std::vector<std::string> Take();

 private:
  static LONG CALLBACK Note(EXCEPTION_POINTERS* exception);
  static DebugOutput* active_;
  void* handler_;
  DWORD thread_;
  std::vector<std::string> lines_;
};
