// A program that hooks a window, so that the Dispatcher comes to exist, and
// then ends as MenuDemo does: by returning from main. Whether the module
// finalisation destroyed the Dispatcher shows after main, in an object that
// is constructed before every other static object and so destroyed after
// them all. The exit code says what it found; main's own code never stands.
#include <windows.h>

#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TSubClass.h>

#include "CheckingAllocator.h"

namespace {

enum FinalisationCode : UINT {
  DispatcherDestroyed = 0,
  NoWindow = 2,
  NoDispatcherMade = 3,
  DispatcherLeftBehind = 4,
  DispatcherMemoryLeftBehind = 5,
  CheckNeverRan = 6,
  DispatcherMadeTooEarly = 7,  // before anything was hooked
};

std::size_t blocksBeforeDispatcher = 0;

struct FinalisationCheck {
  ~FinalisationCheck() {
    UINT code = DispatcherDestroyed;
    if (MenuDemo::Dispatcher) {
      code = DispatcherLeftBehind;
    } else if (CheckingAllocator::Current().liveBlocks > blocksBeforeDispatcher) {
      code = DispatcherMemoryLeftBehind;
    }
    ExitProcess(code);
  }
} check __attribute__((init_priority(101)));

}  // namespace

int main() {
  const HWND window = CreateWindowExA(0, "STATIC", "hooked", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) ExitProcess(NoWindow);
  if (MenuDemo::Dispatcher) ExitProcess(DispatcherMadeTooEarly);
  blocksBeforeDispatcher = CheckingAllocator::Current().liveBlocks;
  new MenuDemo::TSubClass(window);  // the window's end destroys it
  if (!MenuDemo::Dispatcher) ExitProcess(NoDispatcherMade);
  DestroyWindow(window);
  return CheckNeverRan;
}
