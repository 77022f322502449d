// The watch over a UI thread. The platform sends a window's end messages
// from inside the thread's DestroyWindow, and tells the thread's
// computer-based-training hook of each DestroyWindow before any of them
// goes out, whoever asked for the destruction; the windows named there are
// the only ones whose end messages may come from elsewhere. The message
// hook sees every message any loop of the thread takes off the queue.
//
// A WM_TIMER names a procedure in its lParam, and anyone may post one. A
// platform that calls only procedures its timers were given (Windows) is
// left to do so; under one that calls whatever is named (Wine), the watch
// learns the thread's timers from the calls of SetTimer and KillTimer that
// go through the layer's module's import table, and runs only those.
#include <MenuDemo/MessageRecord.h>
#include <MenuDemo/ObjectStorage.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/ThreadSlot.h>
#include <MenuDemo/ThreadWatch.h>

#include <algorithm>
#include <cstdlib>

namespace MenuDemo {

namespace {

// UI threads watched at once (the header's WatchedThreadsAtOnce), and
// destructions each remembers. A window pushed out of a full list by newer
// destructions is the oldest, long gone.
constexpr int WatchedThreads = WatchedThreadsAtOnce;
constexpr int Marks = 8;
// Deeper than any window tree the platform lets a program build.
constexpr int MaxDepth = 64;
// Timer places a thread's list starts with, doubled as it fills.
constexpr int FirstTimerPlaces = 8;

// A timer as its WM_TIMER names it, and the procedure the thread gave it;
// a null procedure marks a free place.
struct OwnTimer {
  HWND window;
  UINT_PTR id;
  TIMERPROC procedure;
};

// The timer of that window and identifier among the places, or null.
OwnTimer* OwnTimerOf(OwnTimer* timers, int places, HWND window, UINT_PTR id) {
  for (int at = 0; at < places; ++at) {
    OwnTimer& timer = timers[at];
    if (timer.procedure && timer.window == window && timer.id == id) return &timer;
  }
  return nullptr;
}

struct Watch {
  // The thread's own handle, signalled once the thread has ended; null
  // while the entry is free. Read and written under the table's lock.
  HANDLE thread;
  HWND destroying[Marks];
  // The thread's timers with a procedure, on the C heap, where the watch
  // runs them; written and read by the thread alone while it lives.
  OwnTimer* timers;
  int timerPlaces;
};

// Each hooked thread's watch; a new thread starts without one.
TThreadSlot own;

// The watches, on the C heap from the first WatchThread on and for
// the life of the process, as the hooks are: a table in static storage
// would be carried as zeros in every program file.
Watch* watched = nullptr;
// Guards the table and the import entries; held for no platform call that
// could run a hook or a window procedure.
SRWLOCK tableLock = SRWLOCK_INIT;

// Whether the platform calls a WM_TIMER's procedure that no timer of the
// thread was given, learnt at the process's first WatchThread.
enum : LONG { TimerRuleUnknown, PlatformChecksTimers, WatchChecksTimers };
volatile LONG timerRule = TimerRuleUnknown;
volatile LONG probeRan = 0;
bool importsWatched = false;  // under the lock

using SetTimerCall = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC);
using KillTimerCall = BOOL(WINAPI*)(HWND, UINT_PTR);
// The platform's own, as the import table held them before the watch.
SetTimerCall platformSetTimer = nullptr;
KillTimerCall platformKillTimer = nullptr;

// The calling thread's watch; null while it is not hooked.
Watch* OwnWatch() {
  return static_cast<Watch*>(own.Get());
}

// A free entry, or the entry of a thread that has ended, which it gives
// back here: its hooks and its timers went with it. Null when every entry
// is a live thread's. Under the lock.
Watch* FreeEntry() {
  if (!watched) {
    watched = static_cast<Watch*>(std::calloc(WatchedThreads, sizeof(Watch)));
    if (!watched) return nullptr;
  }
  for (int at = 0; at < WatchedThreads; ++at) {
    Watch& entry = watched[at];
    if (entry.thread && WaitForSingleObject(entry.thread, 0) != WAIT_OBJECT_0) continue;
    if (entry.thread) CloseHandle(entry.thread);
    std::free(entry.timers);
    entry = Watch{};
    return &entry;
  }
  return nullptr;
}

void CALLBACK ProbeProcedure(HWND, UINT, UINT_PTR, DWORD) {
  InterlockedExchange(&probeRan, 1);
}

// Posts a window of the layer's own a WM_TIMER naming a procedure that no
// timer was given, and dispatches it. Where the window cannot be made the
// watch checks: it is the safe side.
LONG LearnTimerRule() {
  const HWND probe =
      CreateWindowExA(0, "Static", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!probe) return WatchChecksTimers;
  PostMessageA(probe, WM_TIMER, 1, reinterpret_cast<LPARAM>(&ProbeProcedure));
  MSG message;
  // Only the window's own message, which only the layer knows to post.
  if (PeekMessageA(&message, probe, WM_TIMER, WM_TIMER, PM_REMOVE) &&
      message.lParam == reinterpret_cast<LPARAM>(&ProbeProcedure)) {
    DispatchMessageA(&message);
  }
  DestroyWindow(probe);
  // Any thread's probe that ran answers for the platform.
  return probeRan ? WatchChecksTimers : PlatformChecksTimers;
}

bool SameAscii(const char* name, const char* lower) {
  for (; *lower; ++name, ++lower) {
    const char letter = *name >= 'A' && *name <= 'Z' ? static_cast<char>(*name - 'A' + 'a') : *name;
    if (letter != *lower) return false;
  }
  return *name == '\0';
}

UINT_PTR WINAPI WatchedSetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);
BOOL WINAPI WatchedKillTimer(HWND window, UINT_PTR id);

// Points the layer's module's import entries for user32's SetTimer and
// KillTimer at the watch's own, keeping the platform's. The entries are
// found by the names the module imports, as its import table lists them.
// Under the lock, once.
void WatchImports() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCSTR>(&WatchThread), &module)) {
    return;
  }
  auto* const base = reinterpret_cast<BYTE*>(module);
  const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* const nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return;
  for (auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       descriptor->Name != 0; ++descriptor) {
    if (!SameAscii(reinterpret_cast<const char*>(base + descriptor->Name), "user32.dll") ||
        descriptor->OriginalFirstThunk == 0) {
      continue;
    }
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
    auto* entries = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++entries) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const char* const name = reinterpret_cast<const char*>(
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
      void* watchedCall = nullptr;
      if (SameAscii(name, "settimer")) {
        platformSetTimer = reinterpret_cast<SetTimerCall>(entries->u1.Function);
        watchedCall = reinterpret_cast<void*>(&WatchedSetTimer);
      } else if (SameAscii(name, "killtimer")) {
        platformKillTimer = reinterpret_cast<KillTimerCall>(entries->u1.Function);
        watchedCall = reinterpret_cast<void*>(&WatchedKillTimer);
      } else {
        continue;
      }
      // The loader leaves the entries read-only.
      void** const entry = reinterpret_cast<void**>(&entries->u1.Function);
      DWORD protection = 0;
      if (VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection)) {
        InterlockedExchangePointer(entry, watchedCall);
        VirtualProtect(entry, sizeof *entry, protection, &protection);
      }
    }
  }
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

// A new window may have the handle of one destroyed long ago, whose
// timers went with it.
void ForgetTimersOf(Watch& watch, HWND window) {
  for (int at = 0; at < watch.timerPlaces; ++at) {
    if (watch.timers[at].window == window) watch.timers[at] = OwnTimer{};
  }
}

LRESULT CALLBACK FollowDestructions(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND || code == HCBT_CREATEWND) {
    if (Watch* const watch = OwnWatch()) {
      const HWND window = reinterpret_cast<HWND>(wParam);
      // A new window may have the handle of one destroyed long ago.
      if (code == HCBT_CREATEWND) {
        Unmark(*watch, window);
        ForgetTimersOf(*watch, window);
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
      watch ? OwnTimerOf(watch->timers, watch->timerPlaces, message.hwnd, message.wParam) : nullptr;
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
      if (timerRule == WatchChecksTimers) NameOwnProcedure(*message);
    } else if (IsEndMessage(message->message)) {
      message->message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

bool FromElsewhere() {
  return (InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0;
}

// A free place among the thread's timers, the list grown when it has
// none; null when the heap has no room.
OwnTimer* FreeTimerPlace(Watch& watch) {
  for (int at = 0; at < watch.timerPlaces; ++at) {
    // A window's timers end with it.
    const OwnTimer& timer = watch.timers[at];
    if (!timer.procedure || (timer.window && !IsWindow(timer.window))) return &watch.timers[at];
  }
  const int places = watch.timerPlaces ? watch.timerPlaces * 2 : FirstTimerPlaces;
  void* const grown = std::realloc(watch.timers, places * sizeof(OwnTimer));
  if (!grown) return nullptr;
  watch.timers = static_cast<OwnTimer*>(grown);
  for (int at = watch.timerPlaces; at < places; ++at) watch.timers[at] = OwnTimer{};
  OwnTimer* const first = &watch.timers[watch.timerPlaces];
  watch.timerPlaces = places;
  return first;
}

// SetTimer as the layer's module calls it where the watch checks timers:
// a timer with a procedure watches its thread and is remembered there.
UINT_PTR WINAPI WatchedSetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
  Watch* const watch = procedure && WatchThread() ? OwnWatch() : nullptr;
  // Room first, so that a timer whose procedure would never run is not set.
  OwnTimer* const room = watch ? FreeTimerPlace(*watch) : nullptr;
  if (watch && !room) {
    return Refuse("SetTimer", "no memory to remember the timer's procedure",
                  ERROR_NOT_ENOUGH_MEMORY);
  }
  const UINT_PTR timer = platformSetTimer(window, id, milliseconds, procedure);
  if (!timer) return 0;
  // Without a window the platform chooses the identifier.
  const UINT_PTR named = window ? id : timer;
  Watch* const ownWatch = OwnWatch();
  OwnTimer* const old =
      ownWatch ? OwnTimerOf(ownWatch->timers, ownWatch->timerPlaces, window, named) : nullptr;
  if (watch) {
    *(old ? old : room) = OwnTimer{window, named, procedure};
  } else if (old) {
    // A plain timer in place of one with a procedure.
    *old = OwnTimer{};
  }
  return timer;
}

BOOL WINAPI WatchedKillTimer(HWND window, UINT_PTR id) {
  if (Watch* const watch = OwnWatch()) {
    if (OwnTimer* const timer = OwnTimerOf(watch->timers, watch->timerPlaces, window, id)) {
      *timer = OwnTimer{};
    }
  }
  return platformKillTimer(window, id);
}

// Where the platform refuses, the thread stays unwatched and the caller
// refuses what it was to do there.
constexpr char PlatformRefused[] = "the platform refused the thread's handle, slot or hooks";

bool RefuseWatch(const char* reason, DWORD error) {
  return Refuse("WatchThread", reason, error);
}

}  // namespace

bool WatchThread() {
  if (OwnWatch()) return true;
  // Learnt outside the lock: the probe makes a window, which runs hooks.
  LONG rule = timerRule;
  if (rule == TimerRuleUnknown) {
    rule = LearnTimerRule();
    InterlockedExchange(&timerRule, rule);
  }
  // Kept by the entry, which is free again once the handle is signalled.
  const HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId());
  if (!thread) return RefuseWatch(PlatformRefused, GetLastError());
  AcquireSRWLockExclusive(&tableLock);
  if (rule == WatchChecksTimers && !importsWatched) {
    importsWatched = true;
    WatchImports();
  }
  Watch* const watch = FreeEntry();
  if (watch) watch->thread = thread;
  ReleaseSRWLockExclusive(&tableLock);
  if (!watch) {
    CloseHandle(thread);
    return RefuseWatch("32 UI threads are watched already", ERROR_NOT_ENOUGH_QUOTA);
  }
  // Both hooks go with the thread, and so, from then on, its entry. Hooked
  // only where the thread can keep its watch, which then marks it hooked:
  // no thread is hooked twice.
  HHOOK destructions = nullptr;
  if (own.Set(watch) &&
      (destructions =
           SetWindowsHookExA(WH_CBT, &FollowDestructions, nullptr, GetCurrentThreadId())) &&
      SetWindowsHookExA(WH_GETMESSAGE, &NeutraliseForeign, nullptr, GetCurrentThreadId())) {
    return true;
  }
  const DWORD error = GetLastError();
  if (destructions) UnhookWindowsHookEx(destructions);
  own.Set(nullptr);
  AcquireSRWLockExclusive(&tableLock);
  CloseHandle(thread);
  watch->thread = nullptr;
  ReleaseSRWLockExclusive(&tableLock);
  return RefuseWatch(PlatformRefused, error);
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
