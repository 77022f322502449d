// The watch over a UI thread. The platform sends a window's end messages
// from inside the thread's DestroyWindow, and tells the thread's
// computer-based-training hook of each DestroyWindow before any of them
// goes out, whoever asked for the destruction; the windows named there are
// the only ones whose end messages may come from elsewhere. The message
// hook sees every message any loop of the thread takes off the queue.
#include <MenuDemo/MessageRecord.h>
#include <MenuDemo/ThreadWatch.h>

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
  volatile LONG thread;  // the watched thread's id; 0: free
  FILETIME born;         // its creation time, 0 until hooked: ids are reused
  HWND destroying[Marks];
};

// The watches, on the process heap from the first WatchThread on and for
// the life of the process, as the hooks are: a table in static storage
// would be carried as zeros in every program file.
Watch* volatile watched = nullptr;

Watch* Watches() {
  if (Watch* const table = watched) return table;
  void* const made = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(Watch) * WatchedThreads);
  if (!made) return nullptr;
  // Threads may race to make it; one table stays.
  if (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&watched), made,
                                        nullptr) != nullptr) {
    HeapFree(GetProcessHeap(), 0, made);
  }
  return watched;
}

Watch* WatchOf(DWORD thread) {
  Watch* const table = watched;
  if (!table) return nullptr;
  for (int at = 0; at < WatchedThreads; ++at) {
    if (static_cast<DWORD>(table[at].thread) == thread) return &table[at];
  }
  return nullptr;
}

bool Hooked(const Watch& watch) {
  return watch.born.dwLowDateTime != 0 || watch.born.dwHighDateTime != 0;
}

bool Destroying(const Watch& watch, HWND window) {
  for (const HWND mark : watch.destroying) {
    if (mark == window) return true;
  }
  return false;
}

// Dead windows make room first; when none has gone, the oldest mark.
void MarkDestroying(Watch& watch, HWND window) {
  int kept = 0;
  for (const HWND mark : watch.destroying) {
    if (mark && mark != window && IsWindow(mark)) watch.destroying[kept++] = mark;
  }
  if (kept == Marks) {
    for (int at = 1; at < Marks; ++at) watch.destroying[at - 1] = watch.destroying[at];
    kept = Marks - 1;
  }
  watch.destroying[kept++] = window;
  while (kept < Marks) watch.destroying[kept++] = nullptr;
}

void Unmark(Watch& watch, HWND window) {
  for (HWND& mark : watch.destroying) {
    if (mark == window) mark = nullptr;
  }
}

LRESULT CALLBACK FollowDestructions(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND || code == HCBT_CREATEWND) {
    if (Watch* const watch = WatchOf(GetCurrentThreadId())) {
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

LRESULT CALLBACK NeutraliseForeign(int code, WPARAM removal, LPARAM lParam) {
  // Only the copy being taken off the queue: a modal loop that looks with
  // PM_NOREMOVE and then removes by the number it saw must still find it.
  if (code == HC_ACTION && removal == PM_REMOVE) {
    MSG* const message = reinterpret_cast<MSG*>(lParam);
    if ((message->message == WM_TIMER && message->lParam != 0) || IsEndMessage(message->message))
      message->message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

FILETIME ThisThreadBorn() {
  FILETIME born{}, exited{}, kernel{}, user{};
  GetThreadTimes(GetCurrentThread(), &born, &exited, &kernel, &user);
  return born;
}

bool SameTime(const FILETIME& one, const FILETIME& other) {
  return one.dwLowDateTime == other.dwLowDateTime && one.dwHighDateTime == other.dwHighDateTime;
}

bool FromElsewhere() {
  return (InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0;
}

}  // namespace

bool WatchThread() {
  const DWORD thread = GetCurrentThreadId();
  Watch* watch = WatchOf(thread);
  const FILETIME born = ThisThreadBorn();
  if (watch && Hooked(*watch) && SameTime(watch->born, born)) return true;
  if (!watch) {
    Watch* const table = Watches();
    if (!table) return false;
    for (int at = 0; at < WatchedThreads && !watch; ++at) {
      if (InterlockedCompareExchange(&table[at].thread, static_cast<LONG>(thread), 0) == 0) {
        watch = &table[at];
      }
    }
    if (!watch) return false;
  }
  // A watch left by an ended thread of the same id: its hooks went with it.
  watch->born = FILETIME{};
  for (HWND& mark : watch->destroying) mark = nullptr;
  // Both go with the thread.
  if (!SetWindowsHookExA(WH_CBT, &FollowDestructions, nullptr, thread)) return false;
  if (!SetWindowsHookExA(WH_GETMESSAGE, &NeutraliseForeign, nullptr, thread)) return false;
  watch->born = born;
  return true;
}

bool IsForgedEnd(HWND window) {
  if (!FromElsewhere()) return false;
  const Watch* const watch = WatchOf(GetCurrentThreadId());
  if (!watch || !Hooked(*watch)) return IsWindowVisible(window);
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
