#include "InjectedFailures.h"

#include <cstdio>
#include <tuple>
#include <type_traits>

#include "ImportSlot.h"

namespace InjectedFailures {

namespace {

#ifdef _WIN64
#define WINDOW_LONG_NAME(verb) #verb "WindowLongPtrA"
#else
#define WINDOW_LONG_NAME(verb) #verb "WindowLongA"
#endif

// Every import of the product whose failure it can meet: the calls that
// create, change or release something, read a rectangle, a size or a
// module, or wait for a message, with the value each answers on failure,
// and whether the session always reaches it (the picture copies are made
// only away from 96 DPI, the screen's DPI is read only where the window
// cannot tell its own). Pure queries about the product's own live handles
// (GetPropA, GetMenu, IsWindow, IsMenu, GetSysColor) and calls without a
// failure result (ShowWindow, SetCursor, PostQuitMessage, the message
// passing calls) are not listed.
#define INJECTED_IMPORTS(X)                                              \
  X("user32.dll", "RegisterClassA", RegisterClassA, 0, true)             \
  X("user32.dll", "CreateWindowExA", CreateWindowExA, 0, true)           \
  X("user32.dll", "SetPropA", SetPropA, FALSE, true)                     \
  X("user32.dll", WINDOW_LONG_NAME(Get), GetWindowLongPtrA, 0, true)     \
  X("user32.dll", WINDOW_LONG_NAME(Set), SetWindowLongPtrA, 0, true)     \
  X("user32.dll", "UpdateWindow", UpdateWindow, FALSE, true)             \
  X("user32.dll", "DestroyWindow", DestroyWindow, FALSE, true)           \
  X("user32.dll", "LoadIconA", LoadIconA, 0, true)                       \
  X("user32.dll", "LoadCursorA", LoadCursorA, 0, true)                   \
  X("user32.dll", "LoadBitmapA", LoadBitmapA, 0, true)                   \
  X("user32.dll", "CopyImage", CopyImage, 0, false)                      \
  X("user32.dll", "GetDC", GetDC, 0, false)                              \
  X("user32.dll", "ReleaseDC", ReleaseDC, 0, false)                      \
  X("user32.dll", "GetWindowRect", GetWindowRect, FALSE, true)           \
  X("user32.dll", "GetClientRect", GetClientRect, FALSE, true)           \
  X("user32.dll", "SetWindowPos", SetWindowPos, FALSE, true)             \
  X("user32.dll", "GetSystemMetrics", GetSystemMetrics, 0, true)         \
  X("user32.dll", "FillRect", FillRect, 0, true)                         \
  X("user32.dll", "CreateMenu", CreateMenu, 0, true)                     \
  X("user32.dll", "CreatePopupMenu", CreatePopupMenu, 0, true)           \
  X("user32.dll", "DestroyMenu", DestroyMenu, FALSE, true)               \
  X("user32.dll", "SetMenu", SetMenu, FALSE, true)                       \
  X("user32.dll", "DrawMenuBar", DrawMenuBar, FALSE, true)               \
  X("user32.dll", "InsertMenuItemA", InsertMenuItemA, FALSE, true)       \
  X("user32.dll", "GetMenuItemCount", GetMenuItemCount, -1, true)        \
  X("user32.dll", "GetMenuItemInfoA", GetMenuItemInfoA, FALSE, true)     \
  X("user32.dll", "SetMenuItemInfoA", SetMenuItemInfoA, FALSE, true)     \
  X("user32.dll", "RemoveMenu", RemoveMenu, FALSE, true)                 \
  X("user32.dll", "CheckMenuRadioItem", CheckMenuRadioItem, FALSE, true) \
  X("user32.dll", "MessageBeep", MessageBeep, FALSE, true)               \
  X("user32.dll", "MessageBoxA", MessageBoxA, 0, true)                   \
  X("user32.dll", "GetMessageA", GetMessageA, -1, true)                  \
  X("user32.dll", "SetWindowsHookExA", SetWindowsHookExA, 0, true)       \
  X("gdi32.dll", "CreateSolidBrush", CreateSolidBrush, 0, true)          \
  X("gdi32.dll", "DeleteObject", DeleteObject, FALSE, true)              \
  X("gdi32.dll", "GetObjectA", GetObjectA, 0, false)                     \
  X("gdi32.dll", "GetDeviceCaps", GetDeviceCaps, 0, false)               \
  X("kernel32.dll", "GetModuleFileNameA", GetModuleFileNameA, 0, true)   \
  X("kernel32.dll", "GetModuleHandleA", GetModuleHandleA, 0, true)       \
  X("kernel32.dll", "GetProcAddress", GetProcAddress, 0, true)           \
  X("kernel32.dll", "OpenThread", OpenThread, 0, true)

#define AS_INDEX(module, name, function, failure, always) function##Index,
enum Index : int { INJECTED_IMPORTS(AS_INDEX) IndexCount };
#undef AS_INDEX

struct Entry {
  const char* module;
  const char* name;
  void* hook;
  LONG_PTR failure;
  bool always;
  void** slot;
  void* real;
  int calls;
};

// Defined below the hooks, which read it.
extern Entry entries[IndexCount];

// Armed state. Only the armed thread is counted: a helper thread of the
// test (the message box watcher) calls some of the same functions.
DWORD armedThread = 0;
int armedImport = -1;
int armedCall = 0;
bool fired = false;

bool Counting() {
  return armedThread != 0 && GetCurrentThreadId() == armedThread;
}

// One handle's life as the product's calls tell it. The ledger is fixed
// storage: the hooks allocate nothing, so the heap the run is checked
// against holds the program's blocks alone.
// GDI objects are the brushes and the scaled picture copies, which only
// the product deletes; device contexts are the ones it gets from GetDC.
enum Kind { MenuKind, WindowKind, GdiObjectKind, DcKind };
const char* const KindNames[] = {"menu", "window", "GDI object", "device context"};
struct Life {
  Kind kind;
  const void* handle;
  int releases;
  bool refused;  // a release that was made to fail
};
constexpr int MaxLives = 256;
Life lives[MaxLives];
int lifeCount = 0;

// A release of a handle that was no longer alive, as it happened.
struct LateRelease {
  const char* call;
  const void* handle;
};
constexpr int MaxLateReleases = 16;
LateRelease lateReleases[MaxLateReleases];
int lateReleaseCount = 0;
bool ledgerFull = false;

constexpr int MaxBitmaps = 8;
HBITMAP bitmaps[MaxBitmaps];
int bitmapCount = 0;
int bitmapDeletions = 0;
HWND firstWindow = nullptr;

std::string Hex(const void* handle) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", handle);
  return text;
}

// The newest life of the handle; the value of a dead handle may be handed
// out again.
Life* Find(Kind kind, const void* handle) {
  for (int index = lifeCount - 1; index >= 0; --index) {
    if (lives[index].kind == kind && lives[index].handle == handle) return &lives[index];
  }
  return nullptr;
}

void Created(Kind kind, const void* handle) {
  if (!handle) return;
  if (lifeCount == MaxLives) {
    ledgerFull = true;
    return;
  }
  lives[lifeCount++] = Life{kind, handle, 0, false};
}

void Released(Kind kind, const void* handle, bool alive, bool refused, const char* call) {
  if (!handle) return;  // a handle that was never made: the call fails harmlessly
  if (!alive) {
    if (lateReleaseCount < MaxLateReleases)
      lateReleases[lateReleaseCount++] = LateRelease{call, handle};
    return;
  }
  Life* life = Find(kind, handle);
  if (!life) return;  // made elsewhere: not the product's to account for here
  // A refused release leaves the handle alive; the product may try again.
  if (refused) {
    life->refused = true;
  } else {
    ++life->releases;
  }
}

// The handles that a call which went ahead created.
template <int index, typename Result>
void Created(Result result) {
  if constexpr (index == CreateMenuIndex || index == CreatePopupMenuIndex) {
    Created(MenuKind, result);
  } else if constexpr (index == CreateWindowExAIndex) {
    // The thread watch's own window, made and ended as it starts, is
    // message-only: not the program's.
    if (result && !firstWindow && GetAncestor(result, GA_PARENT) == GetDesktopWindow()) {
      firstWindow = result;
    }
    Created(WindowKind, result);
  } else if constexpr (index == CreateSolidBrushIndex || index == CopyImageIndex) {
    Created(GdiObjectKind, result);
  } else if constexpr (index == GetDCIndex) {
    Created(DcKind, result);
  } else if constexpr (index == LoadBitmapAIndex) {
    if (result && bitmapCount < MaxBitmaps) bitmaps[bitmapCount++] = result;
  } else {
    (void)result;
  }
}

// Release calls are checked before they run, while the handle can still
// be asked whether it is alive.
template <int index, typename... Arguments>
void BeforeRelease(bool refused, Arguments... arguments) {
  if constexpr (index == DestroyMenuIndex) {
    const HMENU menu{arguments...};
    Released(MenuKind, menu, !menu || IsMenu(menu), refused, "DestroyMenu");
  } else if constexpr (index == DestroyWindowIndex) {
    const HWND window{arguments...};
    Released(WindowKind, window, !window || IsWindow(window), refused, "DestroyWindow");
  } else if constexpr (index == DeleteObjectIndex) {
    const HGDIOBJ object{arguments...};
    for (int bitmap = 0; bitmap < bitmapCount; ++bitmap)
      bitmapDeletions += object == bitmaps[bitmap] ? 1 : 0;
    Released(GdiObjectKind, object, !object || GetObjectType(object) != 0, refused, "DeleteObject");
  } else if constexpr (index == ReleaseDCIndex) {
    const HDC dc = std::get<1>(std::make_tuple(arguments...));
    Released(DcKind, dc, !dc || GetObjectType(dc) != 0, refused, "ReleaseDC");
  } else {
    (void)refused;
    ((void)arguments, ...);
  }
}

// Whether this call of the import is one that can fail. A window's own
// object slot answers every read of a live window, as its properties do,
// so only reads of a window procedure, which fail for a window the
// product cannot hook, are counted.
template <int index, typename... Arguments>
bool CanFail(Arguments... arguments) {
  if constexpr (index == GetWindowLongPtrAIndex) {
    return std::get<1>(std::make_tuple(arguments...)) == GWLP_WNDPROC;
  } else {
    ((void)arguments, ...);
    return true;
  }
}

template <typename Result>
Result FailureValue(LONG_PTR value) {
  if constexpr (std::is_pointer<Result>::value) {
    return reinterpret_cast<Result>(value);
  } else {
    return static_cast<Result>(value);
  }
}

template <int index, typename Function>
struct Hook;

template <int index, typename Result, typename... Arguments>
struct Hook<index, Result(WINAPI*)(Arguments...)> {
  static Result WINAPI Call(Arguments... arguments) {
    Entry& entry = entries[index];
    if (!Counting() || !CanFail<index>(arguments...)) {
      return reinterpret_cast<Result(WINAPI*)(Arguments...)>(entry.real)(arguments...);
    }
    ++entry.calls;
    const bool refuse = index == armedImport && entry.calls == armedCall;
    BeforeRelease<index>(refuse, arguments...);
    if (refuse) {
      fired = true;
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return FailureValue<Result>(entry.failure);
    }
    const Result result = reinterpret_cast<Result(WINAPI*)(Arguments...)>(entry.real)(arguments...);
    Created<index>(result);
    return result;
  }
};

#define AS_ENTRY(module, name, function, failure, always)                                         \
  {module,  name,   reinterpret_cast<void*>(&Hook<function##Index, decltype(&(function))>::Call), \
   failure, always, nullptr,                                                                      \
   nullptr, 0},
Entry entries[IndexCount] = {INJECTED_IMPORTS(AS_ENTRY)};
#undef AS_ENTRY

bool Alive(const Life& life) {
  switch (life.kind) {
    case MenuKind:
      return IsMenu(static_cast<HMENU>(const_cast<void*>(life.handle))) != 0;
    case WindowKind:
      return IsWindow(static_cast<HWND>(const_cast<void*>(life.handle))) != 0;
    case GdiObjectKind:
    case DcKind:
      return GetObjectType(const_cast<void*>(life.handle)) != 0;
  }
  return false;
}

}  // namespace

int ImportCount() {
  return IndexCount;
}

const char* ImportName(int import) {
  return import >= 0 && import < IndexCount ? entries[import].name : "";
}

int ImportIndex(const std::string& name) {
  for (int import = 0; import < IndexCount; ++import) {
    if (name == entries[import].name) return import;
  }
  return -1;
}

std::vector<std::string> Install() {
  std::vector<std::string> missing;
  for (Entry& entry : entries) {
    if (entry.slot) continue;
    entry.slot = FindImportSlot(entry.module, entry.name);
    if (!entry.slot) {
      missing.push_back(entry.name);
      continue;
    }
    entry.real = *entry.slot;
    WriteImportSlot(entry.slot, entry.hook);
  }
  return missing;
}

void Arm(int import, int nth) {
  for (Entry& entry : entries) entry.calls = 0;
  armedImport = import;
  armedCall = nth;
  fired = false;
  armedThread = GetCurrentThreadId();
}

void Disarm() {
  armedThread = 0;
}

bool Fired() {
  return fired;
}

bool AlwaysReached(int import) {
  return import >= 0 && import < IndexCount && entries[import].always;
}

int Calls(int import) {
  return import >= 0 && import < IndexCount ? entries[import].calls : 0;
}

std::vector<std::string> LedgerFaults() {
  std::vector<std::string> found;
  if (ledgerFull) found.push_back("the ledger ran out of room");
  for (int index = 0; index < lateReleaseCount; ++index) {
    found.push_back(std::string(lateReleases[index].call) + " on " +
                    Hex(lateReleases[index].handle) + ", which was no longer alive");
  }
  for (int index = 0; index < lifeCount; ++index) {
    const Life& life = lives[index];
    const std::string name = std::string(KindNames[life.kind]) + " " + Hex(life.handle);
    if (life.releases > 1) {
      found.push_back(name + " released " + std::to_string(life.releases) + " times");
    } else if (life.releases == 0 && life.refused) {
      // The product released it and the platform refused: the product's
      // part is done.
    } else if ((life.kind == GdiObjectKind || life.kind == DcKind) && life.releases == 0) {
      // Nothing but the product releases these.
      found.push_back(name + " was never released");
    } else if (life.releases == 0 && Alive(life)) {
      // Menus and windows may end with their window or menu instead.
      found.push_back(name + " was never destroyed");
    }
  }
  return found;
}

std::vector<HBITMAP> LoadedBitmaps() {
  return std::vector<HBITMAP>(bitmaps, bitmaps + bitmapCount);
}

int BitmapDeletions() {
  return bitmapDeletions;
}

HWND FirstWindow() {
  return firstWindow;
}

}  // namespace InjectedFailures
