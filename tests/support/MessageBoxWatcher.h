// Ends the modal loops of message boxes that code under test opens: a
// thread of its own finds each dialog-class window ("#32770") of the
// watched process, records what it shows and sends it WM_COMMAND IDOK.
// Works across processes too (the texts travel by WM_GETTEXT).
#pragma once

#include <windows.h>

#include "HangGuard.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SeenBox {
  std::string caption;
  std::string text;                  // the one non-empty static control
  std::vector<std::string> buttons;  // captions of the visible buttons
  HWND owner;                        // GetWindow(box, GW_OWNER)
};

class MessageBoxWatcher {
 public:
  // Watches the process with that id; 0 means this process.
  explicit MessageBoxWatcher(DWORD process = 0);
  ~MessageBoxWatcher();

  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  // Boxes seen so far. A box is counted before it is told to close, so a
  // modal box shown by a call is counted by the time that call returns.
  int Count() const { return count_; }
  // Waits up to `milliseconds` for the count to reach `boxes`.
  bool WaitForCount(int boxes, DWORD milliseconds = HangGuardMilliseconds) const;
  // Ends the watch and returns every box seen, oldest first.
  std::vector<SeenBox> Stop();

 private:
  void Watch();
  HWND FindBox() const;

  DWORD process_;
  std::atomic<bool> stop_{false};
  std::atomic<int> count_{0};
  mutable std::mutex lock_;
  std::vector<SeenBox> seen_;
  std::thread thread_;
};
