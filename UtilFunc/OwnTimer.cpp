// Timers whose procedures run on a watched thread, set apart from the
// watch, so that a program that sets none links no timer calls.
#include <MenuDemo/Refusal.h>
#include <MenuDemo/ThreadWatch.h>

#include "OwnTimers.h"

namespace MenuDemo {

UINT_PTR SetOwnTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
  // An unwatched thread runs every procedure anyway.
  OwnTimer* const timers = WatchThread() ? OwnTimers() : nullptr;
  if (!timers) return SetTimer(window, id, milliseconds, procedure);
  OwnTimer* place = OwnTimerOf(timers, window, id);
  for (int at = 0; !place && at < OwnTimerPlaces; ++at) {
    // A window's timers end with it.
    const OwnTimer& timer = timers[at];
    if (!timer.procedure || (timer.window && !IsWindow(timer.window))) place = &timers[at];
  }
  if (!place && procedure) {
    return Refuse("SetOwnTimer", "the thread has 16 timers with a procedure already",
                  ERROR_NOT_ENOUGH_QUOTA);
  }
  const UINT_PTR timer = SetTimer(window, id, milliseconds, procedure);
  if (!timer) return 0;
  // Without a window the platform chooses the identifier.
  if (place) *place = OwnTimer{window, window ? id : timer, procedure};
  return timer;
}

BOOL KillOwnTimer(HWND window, UINT_PTR id) {
  if (OwnTimer* const timers = OwnTimers()) {
    if (OwnTimer* const timer = OwnTimerOf(timers, window, id)) *timer = OwnTimer{};
  }
  return KillTimer(window, id);
}

}  // namespace MenuDemo
