// The lines this process writes with OutputDebugStringA while a watcher
// lives, read in-process: the platform raises each line as an exception
// that a vectored handler sees first (and passes on, so a debugger still
// gets it).
#pragma once

#include <string>
#include <vector>

class DebugOutputWatcher {
 public:
  DebugOutputWatcher();
  ~DebugOutputWatcher();
  DebugOutputWatcher(const DebugOutputWatcher&) = delete;
  DebugOutputWatcher& operator=(const DebugOutputWatcher&) = delete;

  // The lines written since the watcher began or since the last Clear.
  const std::vector<std::string>& Lines() const;
  void Clear();

 private:
  void* handler_;
};
