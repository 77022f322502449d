// Timers whose procedures run on a watched thread, set apart from the
// watch, so that a program that sets none links no timer calls.
#include <MenuDemo/ThreadWatch.h>

namespace MenuDemo {

UINT_PTR SetOwnTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
  // Watched first, so that the watch knows the timer wherever it runs only
  // the procedures it knows.
  WatchThread();
  return SetTimer(window, id, milliseconds, procedure);
}

BOOL KillOwnTimer(HWND window, UINT_PTR id) {
  return KillTimer(window, id);
}

}  // namespace MenuDemo
