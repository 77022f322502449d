// MenuDemo's job in raw API calls, as a program of its own: the yardstick
// for MenuDemo's start-up and size. Built and linked like MenuDemo, with
// the same two bitmaps.
#include <windows.h>

#include "RawEquivalentWindow.h"

int main() {
  const HWND window = OpenRawEquivalentWindow();
  if (!window) return 1;
  return RunRawEquivalentLoop(window);
}
