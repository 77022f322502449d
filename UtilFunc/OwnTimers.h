// The timers a thread set with a procedure of its own (SetOwnTimer), as
// the thread's watch keeps them: the watch runs their procedures, and
// OwnTimer.cpp sets and kills them, apart, so that a program that sets
// none links no timer calls.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

// A timer as its WM_TIMER names it, and the procedure the thread gave it;
// a null procedure marks a free place.
struct OwnTimer {
  HWND window;
  UINT_PTR id;
  TIMERPROC procedure;
};

// Places for them in each watched thread's watch.
constexpr int OwnTimerPlaces = 16;

// The calling thread's places; null while the thread is not watched.
OwnTimer* OwnTimers();

// The timer of that window and identifier among the places, or null.
OwnTimer* OwnTimerOf(OwnTimer* timers, HWND window, UINT_PTR id);

}  // namespace MenuDemo
