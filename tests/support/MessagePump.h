// Runs whatever is queued for this thread, without waiting: for tests, and
// for benchmarks that keep pending paints out of a timed batch. Header-only
// on the platform alone, so programs without GoogleTest can include it.
#pragma once

#include <windows.h>

inline void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}
