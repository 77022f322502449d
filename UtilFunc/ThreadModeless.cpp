// The modeless windows each thread registers with all its loops, in a
// record of the thread's own made at its first one: the loop reaches them
// only through the pointer set here, so a program that registers none
// links none of it.
#include <MenuDemo/ThreadModeless.h>

#include <new>

#include <MenuDemo/Refusal.h>
#include <MenuDemo/TLoopFilters.h>
#include <MenuDemo/ThreadSlot.h>

#include "MessagePump.h"

namespace MenuDemo {

namespace {

TThreadSlot threadModeless;

bool TakeForThread(MSG& message) {
  const auto* const own = static_cast<const TLoopFilters*>(threadModeless.Get());
  return own && own->Take(message);
}

}  // namespace

bool AddThreadModeless(HWND window) {
  constexpr const char* operation = "AddThreadModeless";
  // Before the thread's record is made for it.
  if (!IsWindow(window)) return Refuse(operation, "not a window", ERROR_INVALID_WINDOW_HANDLE);
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    return Refuse(operation, "the window belongs to another thread", ERROR_WINDOW_OF_OTHER_THREAD);
  }
  auto* own = static_cast<TLoopFilters*>(threadModeless.Get());
  const bool made = own == nullptr;
  if (made) {
    own = new (std::nothrow) TLoopFilters();
    if (!own) return Refuse(operation, "no memory for the record", ERROR_NOT_ENOUGH_MEMORY);
    if (!threadModeless.Set(own)) {
      const DWORD error = GetLastError();
      delete own;
      return Refuse(operation, "the platform has no thread slot left", error);
    }
  }
  TakeThreadModeless = &TakeForThread;
  if (own->AddModeless(window)) return true;
  if (made) {
    const DWORD error = GetLastError();
    threadModeless.Set(nullptr);
    delete own;
    SetLastError(error);
  }
  return false;
}

bool RemoveThreadModeless(HWND window) {
  auto* const own = static_cast<TLoopFilters*>(threadModeless.Get());
  if (!own || !own->RemoveModeless(window)) return false;
  if (own->ModelessCount() == 0) {
    threadModeless.Set(nullptr);
    delete own;
  }
  return true;
}

}  // namespace MenuDemo
