// A program that hooks a window, so that the Dispatcher comes to exist, and
// then ends as MenuDemo does: by returning from main. Whether the module
// finalisation destroyed the Dispatcher shows after main, in an object that
// is constructed before every other static object and so destroyed after
// them all. The exit code says what it found; main's own code never stands.
//
// What is left when main returns is the argument's: "destroyed" (nothing:
// the window and its object are gone), "object" (the window and its
// subclass object live on) or "hooked" (the object is deleted, the window
// still hooked). Only where something is left does the Dispatcher outlive
// main, for the finalisation to end.
#include <windows.h>

#include <cstring>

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
  UnknownArgument = 8,
  DispatcherGoneBeforeMain = 9,  // ended while something was left to it
};

// Blocks that are not the Dispatcher's: those before it, and the subclass
// object while it lives on.
std::size_t blocksNotTheDispatchers = 0;

struct FinalisationCheck {
  ~FinalisationCheck() {
    UINT code = DispatcherDestroyed;
    if (MenuDemo::Dispatcher) {
      code = DispatcherLeftBehind;
    } else if (CheckingAllocator::Current().liveBlocks > blocksNotTheDispatchers) {
      code = DispatcherMemoryLeftBehind;
    }
    ExitProcess(code);
  }
} check __attribute__((init_priority(101)));

}  // namespace

int main(int argc, char** argv) {
  const char* const left = argc > 1 ? argv[1] : "destroyed";
  const bool keepWindow = std::strcmp(left, "destroyed") != 0;
  const bool keepObject = std::strcmp(left, "object") == 0;
  if (keepWindow && !keepObject && std::strcmp(left, "hooked") != 0) ExitProcess(UnknownArgument);
  const HWND window = CreateWindowExA(0, "STATIC", "hooked", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) ExitProcess(NoWindow);
  if (MenuDemo::Dispatcher) ExitProcess(DispatcherMadeTooEarly);
  blocksNotTheDispatchers = CheckingAllocator::Current().liveBlocks;
  auto* const object = new MenuDemo::TSubClass(window);  // the window's end destroys it
  if (!MenuDemo::Dispatcher) ExitProcess(NoDispatcherMade);
  if (keepObject) {
    ++blocksNotTheDispatchers;
  } else if (keepWindow) {
    delete object;  // the window stays hooked
  }
  if (!keepWindow) DestroyWindow(window);
  if (keepWindow && !MenuDemo::Dispatcher) ExitProcess(DispatcherGoneBeforeMain);
  return CheckNeverRan;
}
