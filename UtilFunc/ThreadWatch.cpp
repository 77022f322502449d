// The watch over a UI thread. The platform sends a window's end messages
// from inside the thread's DestroyWindow, and tells the thread's
// computer-based-training hook of each DestroyWindow before any of them
// goes out, whoever asked for the destruction; the windows named there are
// the only ones whose end messages may come from elsewhere. The message
// hook sees every message any loop of the thread takes off the queue.
#include <MenuDemo/MessageRecord.h>
#include <MenuDemo/ObjectStorage.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/ThreadSlot.h>
#include <MenuDemo/ThreadWatch.h>

#include "OwnTimers.h"

#include <algorithm>
#include <cstdlib>

namespace MenuDemo {

namespace {

// UI threads watched at once, and destructions each remembers. A thread
// beyond them is judged as an unwatched one; a window pushed out of a full
// list by newer destructions is the oldest, long gone.
constexpr int WatchedThreads = 32;
constexpr int Marks = 8;
// Deeper than any window tree the platform lets a program build.
constexpr int MaxDepth = 64;

struct Watch {
  volatile LONG thread;  // the id of the thread that took it last; 0: free
  HWND destroying[Marks];
  OwnTimer timers[OwnTimerPlaces];  // written and read by the thread alone
};

// Each hooked thread's watch. A thread that the system gives an ended
// one's id starts without it, takes that thread's entry and hooks itself.
TThreadSlot own;

// The watches, on the C heap from the first WatchThread on and for
// the life of the process, as the hooks are: a table in static storage
// would be carried as zeros in every program file.
Watch* volatile watched = nullptr;

Watch* Watches() {
  if (Watch* const table = watched) return table;
  void* const made = std::calloc(WatchedThreads, sizeof(Watch));
  if (!made) return nullptr;
  // Threads may race to make it; one table stays.
  if (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&watched), made,
                                        nullptr) != nullptr) {
    std::free(made);
  }
  return watched;
}

// The entry of the thread's id, taken by an ended thread of that id, or a
// free one taken now; null when all are taken.
Watch* EntryFor(DWORD thread) {
  Watch* const table = Watches();
  if (!table) return nullptr;
  for (int at = 0; at < WatchedThreads; ++at) {
    if (static_cast<DWORD>(table[at].thread) == thread) return &table[at];
  }
  for (int at = 0; at < WatchedThreads; ++at) {
    if (InterlockedCompareExchange(&table[at].thread, static_cast<LONG>(thread), 0) == 0) {
      return &table[at];
    }
  }
  return nullptr;
}

// The calling thread's watch; null while it is not hooked.
Watch* OwnWatch() {
  return static_cast<Watch*>(own.Get());
}

bool Destroying(const Watch& watch, HWND window) {
  for (const HWND mark : watch.destroying) {
    if (mark == window) return true;
  }
  return false;
}

// Dead windows make room first; when none has gone, the oldest mark.
void MarkDestroying(Watch& watch, HWND window) {
  HWND kept[Marks + 1];  // the live marks, oldest first, then the new one
  int count = 0;
  for (const HWND mark : watch.destroying) {
    if (mark && mark != window && IsWindow(mark)) kept[count++] = mark;
  }
  kept[count++] = window;
  const int first = count > Marks ? 1 : 0;
  HWND* const end = std::copy(kept + first, kept + count, watch.destroying);
  std::fill(end, watch.destroying + Marks, nullptr);
}

void Unmark(Watch& watch, HWND window) {
  for (HWND& mark : watch.destroying) {
    if (mark == window) mark = nullptr;
  }
}

LRESULT CALLBACK FollowDestructions(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND || code == HCBT_CREATEWND) {
    if (Watch* const watch = OwnWatch()) {
      const HWND window = reinterpret_cast<HWND>(wParam);
      // A new window may have the handle of one destroyed long ago.
      if (code == HCBT_CREATEWND) {
        Unmark(*watch, window);
      } else {
        MarkDestroying(*watch, window);
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The platform's WM_TIMER of a timer with a procedure names it in lParam
// (Wine by a handle of its own), and anyone may post one naming anything:
// the procedure that runs is the one the thread gave the timer, or none.
void NameOwnProcedure(MSG& message) {
  Watch* const watch = OwnWatch();
  const OwnTimer* const timer =
      watch ? OwnTimerOf(watch->timers, message.hwnd, message.wParam) : nullptr;
  if (timer) {
    message.lParam = reinterpret_cast<LPARAM>(timer->procedure);
  } else {
    message.message = WM_NULL;
  }
}

LRESULT CALLBACK NeutraliseForeign(int code, WPARAM removal, LPARAM lParam) {
  // Only the copy being taken off the queue: a modal loop that looks with
  // PM_NOREMOVE and then removes by the number it saw must still find it.
  if (code == HC_ACTION && removal == PM_REMOVE) {
    MSG* const message = reinterpret_cast<MSG*>(lParam);
    if (message->message == WM_TIMER && message->lParam != 0) {
      NameOwnProcedure(*message);
    } else if (IsEndMessage(message->message)) {
      message->message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

bool FromElsewhere() {
  return (InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0;
}

}  // namespace

bool WatchThread() {
  if (OwnWatch()) return true;
  const DWORD thread = GetCurrentThreadId();
  Watch* const watch = EntryFor(thread);
  if (!watch) return false;
  // An ended thread's marks and timers: its hooks went with it.
  for (HWND& mark : watch->destroying) mark = nullptr;
  for (OwnTimer& timer : watch->timers) timer = OwnTimer{};
  // Hooked only where the thread can keep its watch, which then marks it
  // hooked: no thread is hooked twice.
  if (!own.Set(watch)) {
    return Refuse("the thread's watch", "the platform gives it no thread slot", GetLastError());
  }
  // Both go with the thread.
  if (!SetWindowsHookExA(WH_CBT, &FollowDestructions, nullptr, thread) ||
      !SetWindowsHookExA(WH_GETMESSAGE, &NeutraliseForeign, nullptr, thread)) {
    own.Set(nullptr);
    return false;
  }
  return true;
}

OwnTimer* OwnTimerOf(OwnTimer* timers, HWND window, UINT_PTR id) {
  for (int at = 0; at < OwnTimerPlaces; ++at) {
    OwnTimer& timer = timers[at];
    if (timer.procedure && timer.window == window && timer.id == id) return &timer;
  }
  return nullptr;
}

OwnTimer* OwnTimers() {
  Watch* const watch = OwnWatch();
  return watch ? watch->timers : nullptr;
}

bool IsForgedEnd(HWND window) {
  if (!FromElsewhere()) return false;
  const Watch* const watch = OwnWatch();
  if (!watch) return IsWindowVisible(window);
  // Children end inside their parent's DestroyWindow.
  HWND level = window;
  for (int depth = 0; level && depth < MaxDepth; ++depth, level = GetAncestor(level, GA_PARENT)) {
    if (Destroying(*watch, level)) return false;
  }
  return true;
}

bool WindowEnds(HWND window, UINT message) {
  return IsEndMessage(message) && !IsForgedEnd(window);
}

}  // namespace MenuDemo
