// A turn that the test processes of every preset take one at a time, by
// name, while the object lives: the clipboard, or the front of the shared
// screen, which a menu that tracks and a program driven by real input both
// need. A turn left by a process that ended is taken too.
#pragma once

#include <windows.h>

// The screen's front: taken by each menu a test drives (MenuDriver) and by
// each test that drives a program with real input.
constexpr char FrontTurn[] = "MenuDemoTests.Front";

class Turn {
 public:
  // Waits at most `milliseconds` for the turn.
  explicit Turn(const char* name, DWORD milliseconds = 60000);
  ~Turn();
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;
  bool Taken() const { return taken_; }

 private:
  HANDLE mutex_;
  bool taken_ = false;
};
