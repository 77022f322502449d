#include <MenuDemo/TMessageDispatcher.h>

#include <cstring>

#include <MenuDemo/Refusal.h>
#include <MenuDemo/SubclassWndProc.h>
#include <MenuDemo/TSubClass.h>
#include <MenuDemo/ThreadWatch.h>

// Built for speed for the walk; what runs only as objects, routes and
// windows come and go is marked cold, which the compiler builds for size.

namespace MenuDemo {

TThreadDispatcher Dispatcher;
TThreadSlot TThreadDispatcher::slot_;

namespace {

constexpr std::int32_t ListSlots = 16;
// Routes a walk copies without going to the heap; a window seldom has more
// for one message.
constexpr std::int32_t WalkSlots = 8;
constexpr std::int32_t FirstRouteSlots = 4;

[[gnu::cold]] TIntegerList* NewList() {
  return new TIntegerList(ListSlots, ListSlots);
}

TIntegerList::Element AsElement(const void* pointer) {
  return reinterpret_cast<TIntegerList::Element>(pointer);
}

TSubClass* AsObject(TIntegerList::Element element) {
  return reinterpret_cast<TSubClass*>(element);
}

// The object index takes objects by their address; any pointer-sized value
// is a key to it.
HWND ObjectKey(const TSubClass* object) {
  return reinterpret_cast<HWND>(const_cast<TSubClass*>(object));
}

// A window of this process that another thread owns: its messages run on
// that thread, through that thread's Dispatcher, never this one's.
[[gnu::cold]] bool OfAnotherThread(HWND window) {
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &process);
  return thread != 0 && process == GetCurrentProcessId() && thread != GetCurrentThreadId();
}

// Module finalisation: the finalising thread's Dispatcher, if it has one
// still, dies with the process's static objects, after the message loop
// has returned.
struct DispatcherFinalizer {
  ~DispatcherFinalizer() { delete Dispatcher.Get(); }
} finalizer;

}  // namespace

TThreadDispatcher& TThreadDispatcher::operator=(TMessageDispatcher* dispatcher) {
  slot_.Set(dispatcher);
  return *this;
}

// One route as the index holds it, and as a walk copies it.
struct TMessageDispatcher::RouteEntry {
  UINT message;
  TSubClass* target;
  TIntegerList::Element serial;  // the target's registration
  bool ahead;                    // runs before the window's own procedure
};

// The routes of one window, ordered by message number and, within one
// number, in the order they were added; owned by the Dispatcher.
struct TMessageDispatcher::WindowRoutes {
  RouteEntry* routes = nullptr;  // owned; capacity slots, count used
  std::int32_t count = 0;
  std::int32_t capacity = 0;
  WindowRoutes* previous = nullptr;  // in RouteRecords
  WindowRoutes* next = nullptr;

  WindowRoutes() = default;
  ~WindowRoutes() { delete[] routes; }
  WindowRoutes(const WindowRoutes&) = delete;
  WindowRoutes& operator=(const WindowRoutes&) = delete;

  // The first route whose number is not below `message` (strictly above,
  // with `after`).
  std::int32_t Bound(UINT message, bool after) const {
    std::int32_t low = 0;
    std::int32_t high = count;
    while (low < high) {
      const std::int32_t middle = low + (high - low) / 2;
      const bool before =
          after ? routes[middle].message <= message : routes[middle].message < message;
      if (before) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  }

  // The routes for `message`: how many, from `first` on.
  std::int32_t RoutesFor(UINT message, std::int32_t& first) const {
    first = Bound(message, false);
    return Bound(message, true) - first;
  }

  void Insert(const RouteEntry& route) {
    if (count == capacity) {
      const std::int32_t grown = capacity ? 2 * capacity : FirstRouteSlots;
      RouteEntry* larger = new RouteEntry[grown];
      if (count) std::memcpy(larger, routes, sizeof(RouteEntry) * count);
      delete[] routes;
      routes = larger;
      capacity = grown;
    }
    const std::int32_t at = Bound(route.message, true);
    std::memmove(routes + at + 1, routes + at, sizeof(RouteEntry) * (count - at));
    routes[at] = route;
    ++count;
  }

  // Drops the target's routes; answers how many of them ran ahead.
  std::int32_t Remove(const TSubClass* target) {
    std::int32_t kept = 0;
    std::int32_t ahead = 0;
    for (std::int32_t at = 0; at < count; ++at) {
      if (routes[at].target != target) {
        routes[kept++] = routes[at];
      } else if (routes[at].ahead) {
        ++ahead;
      }
    }
    count = kept;
    return ahead;
  }
};

[[gnu::cold]] TMessageDispatcher::TMessageDispatcher()
    : Objects(NewList()),
      HookedWindows(NewList()),
      SavedProcs(NewList()),
      RouteMessages(NewList()),
      RouteTargets(NewList()),
      RouteRecords(nullptr),
      LastSerial(0),
      Departures(0),
      RoutesAhead(0),
      Thread(GetCurrentThreadId()),
      Depth(0) {}

[[gnu::cold]] TMessageDispatcher::~TMessageDispatcher() {
  if (Dispatcher.Get() == this) Dispatcher = nullptr;
  delete Objects;
  delete HookedWindows;
  delete SavedProcs;
  delete RouteMessages;
  delete RouteTargets;
  while (WindowRoutes* record = RouteRecords) {
    RouteRecords = record->next;
    delete record;
  }
}

bool TMessageDispatcher::OnItsThread(const char* operation) const {
  if (GetCurrentThreadId() == Thread) return true;
  return Refuse(operation, "a Dispatcher is its own thread's", ERROR_WINDOW_OF_OTHER_THREAD);
}

void TMessageDispatcher::EndIfUnused() {
  // Not while a message is being handled: the walk and the end still read
  // the Dispatcher when the last object goes.
  if (Depth == 0 && Objects->Count() == 0 && HookedWindows->Count() == 0) delete this;
}

[[gnu::cold]] void TMessageDispatcher::Register(TSubClass* object) {
  if (!OnItsThread("Register")) return;
  if (OfAnotherThread(object->Window)) {
    // Hooked from here, the window's messages would look for their
    // procedure in this thread's Dispatcher, from the other thread.
    Refuse("TSubClass", "the window is another thread's; the object stays unlisted",
           ERROR_WINDOW_OF_OTHER_THREAD);
    EndIfUnused();
    return;
  }
  // The window's end is told by its origin: its thread is watched, or the
  // object stays unlisted (WatchThread said why).
  if (!WatchThread()) {
    EndIfUnused();
    return;
  }
  // Listed twice, an object would outlive its first entry and be destroyed
  // again through the second one at its window's end.
  if (!ObjectIndex.Contains(ObjectKey(object))) {
    Objects->Add(AsElement(object));
    // Serial 0 would read as "not registered".
    if (++LastSerial == 0) ++LastSerial;
    ObjectIndex.Set(ObjectKey(object), static_cast<TIntegerList::Element>(LastSerial));
  }
  const HWND window = object->Window;
  if (IsNotHooked(window)) {
    // Listed only once SubclassWndProc really is its procedure. A window
    // whose procedure cannot be read or replaced keeps its own and goes on
    // working unhooked; the next object for it tries again. Hooking over a
    // procedure that could not be read would cut the window off from it.
    const LONG_PTR saved = GetWindowLongPtrA(window, GWLP_WNDPROC);
    if (saved != 0 && SetWindowLongPtrA(window, GWLP_WNDPROC,
                                        reinterpret_cast<LONG_PTR>(&SubclassWndProc)) != 0) {
      HookedWindows->Add(AsElement(window));
      SavedProcs->Add(saved);
      HookedIndex.Set(window, saved);
    }
  }
}

[[gnu::cold]] bool TMessageDispatcher::Leave(const TSubClass* object) {
  if (!ObjectIndex.Erase(ObjectKey(object))) return false;
  ++Departures;
  return true;
}

[[gnu::cold]] void TMessageDispatcher::Unregister(TSubClass* object) {
  // An object that left the index has left Objects already.
  if (Leave(object)) Objects->Delete(Objects->IndexOf(AsElement(object)));
  bool routed = false;
  for (std::int32_t index = RouteTargets->Count() - 1; index >= 0; --index) {
    if (RouteTargets->Get(index) == AsElement(object)) {
      RouteTargets->Delete(index);
      RouteMessages->Delete(index);
      routed = true;
    }
  }
  // Routes are only ever added for a registered object and go with its
  // unregistering, so an object that still has some is this live one.
  if (routed) DropRoutes(object);
  EndIfUnused();
}

[[gnu::cold]] void TMessageDispatcher::DropRoutes(const TSubClass* object) {
  const HWND window = object->Window;
  auto* record = reinterpret_cast<WindowRoutes*>(RouteIndex.Find(window));
  if (!record) return;
  RoutesAhead -= record->Remove(object);
  if (record->count != 0) return;
  RouteIndex.Erase(window);
  if (record->previous) record->previous->next = record->next;
  if (record->next) record->next->previous = record->previous;
  if (RouteRecords == record) RouteRecords = record->next;
  delete record;
}

bool TMessageDispatcher::IsHooked(HWND window) const {
  return HookedIndex.Contains(window);
}

bool TMessageDispatcher::IsNotHooked(HWND window) const {
  return !IsHooked(window);
}

WNDPROC TMessageDispatcher::SavedProcOf(HWND window) const {
  return reinterpret_cast<WNDPROC>(HookedIndex.Find(window));
}

// The texts of the route refusals are named arrays, each in a section of
// its own, so that a program that adds no route does not carry them: a
// string literal would sit in this file's one block of constants, which
// every program with a subclass object links.
[[gnu::cold]] bool TMessageDispatcher::AddRoute(UINT message, TSubClass* target) {
  static constexpr char operation[] = "AddRoute";
  return Listed(message, target, false, operation);
}

[[gnu::cold]] bool TMessageDispatcher::AddRouteAhead(UINT message, TSubClass* target) {
  static constexpr char operation[] = "AddRouteAhead";
  static constexpr char endMessage[] = "the window's end is never routed";
  if (!OnItsThread(operation)) return false;
  // The end must reach the window's own procedure, whatever a route says.
  if (IsEndMessage(message)) return Refuse(operation, endMessage, ERROR_INVALID_PARAMETER);
  return Listed(message, target, true, operation);
}

[[gnu::cold]] bool TMessageDispatcher::Listed(UINT message, TSubClass* target, bool ahead,
                                              const char* operation) {
  static constexpr char notRegistered[] = "the target is not a registered subclass object";
  static constexpr char targetOfOtherThread[] = "the target's window belongs to another thread";
  if (!OnItsThread(operation)) return false;
  const TIntegerList::Element serial = ObjectIndex.Find(ObjectKey(target));
  if (serial == 0) {
    if (target && OfAnotherThread(target->Window)) {
      return Refuse(operation, targetOfOtherThread, ERROR_WINDOW_OF_OTHER_THREAD);
    }
    return Refuse(operation, notRegistered, ERROR_INVALID_PARAMETER);
  }
  RouteMessages->Add(static_cast<TIntegerList::Element>(message));
  RouteTargets->Add(AsElement(target));
  const HWND window = target->Window;
  auto* record = reinterpret_cast<WindowRoutes*>(RouteIndex.Find(window));
  if (!record) {
    record = new WindowRoutes();
    record->next = RouteRecords;
    if (RouteRecords) RouteRecords->previous = record;
    RouteRecords = record;
    RouteIndex.Set(window, AsElement(record));
  }
  record->Insert(RouteEntry{message, target, serial, ahead});
  if (ahead) ++RoutesAhead;
  return true;
}

bool TMessageDispatcher::IsRegistered(const TSubClass* object) const {
  return ObjectIndex.Contains(ObjectKey(object));
}

std::int32_t TMessageDispatcher::RoutesOf(HWND window, UINT message, TSubClass** targets,
                                          std::int32_t capacity, bool ahead) const {
  const auto* record = reinterpret_cast<const WindowRoutes*>(RouteIndex.Find(window));
  if (!record) return 0;
  std::int32_t first = 0;
  const std::int32_t count = record->RoutesFor(message, first);
  std::int32_t found = 0;
  for (std::int32_t at = 0; at < count; ++at) {
    const RouteEntry& route = record->routes[first + at];
    if (route.ahead != ahead) continue;
    if (found < capacity) targets[found] = route.target;
    ++found;
  }
  return found;
}

void TMessageDispatcher::HandleMessage(MessageRecord& message) {
  MessageRecord copy = message;
  const HWND window = reinterpret_cast<HWND>(copy.Result);
  message.Result = 0;
  copy.Result = 0;

  ++Depth;
  // End messages are never routed; a forged one changes nothing.
  if (IsEndMessage(copy.Msg)) {
    if (WindowEnds(window, copy.Msg)) EndWindow(window, copy.Msg);
  } else {
    Route(window, copy, false);
    message.Result = copy.Result;
  }
  --Depth;
  EndIfUnused();
}

bool TMessageDispatcher::RouteAhead(HWND window, MessageRecord& message) {
  if (IsEndMessage(message.Msg)) return false;
  MessageRecord copy = message;
  copy.Result = 0;
  // A route may end the thread's last window: the Dispatcher then goes
  // once the walk is over, and nothing of it is read after.
  ++Depth;
  const bool taken = Route(window, copy, true);
  --Depth;
  if (taken) message.Result = copy.Result;
  EndIfUnused();
  return taken;
}

[[gnu::cold]] void TMessageDispatcher::EndWindow(HWND window, UINT message) {
  // Only while the window's procedure is still ours does putting the saved
  // one back leave the chain whole. A hook installed over ours (other code's
  // SetWindowLongPtrA, comctl32's SetWindowSubclass) calls us as its saved
  // procedure: the window then stays listed, so its messages go on reaching
  // the saved procedure, until WM_NCDESTROY, its last.
  const bool ours =
      GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&SubclassWndProc);
  if (ours)
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SavedProcOf(window)));
  DestroyObjectsOf(window);
  if (ours || message == WM_NCDESTROY || !IsWindow(window)) Forget(window);
}

[[gnu::cold]] void TMessageDispatcher::DestroyObjectsOf(HWND window) {
  // Newest first. A destructor may shrink the list under the walk; Get
  // answers 0 past the end and such slots are skipped.
  for (std::int32_t index = Objects->Count() - 1; index >= 0; --index) {
    TSubClass* object = AsObject(Objects->Get(index));
    if (!object || object->Window != window) continue;
    Objects->Delete(index);
    Leave(object);
    delete object;  // its Unregister finds it gone and drops its routes
  }
}

[[gnu::cold]] void TMessageDispatcher::Forget(HWND window) {
  const std::int32_t hooked = HookedWindows->IndexOf(AsElement(window));
  SavedProcs->Delete(hooked);
  HookedWindows->Delete(hooked);
  HookedIndex.Erase(window);
}

bool TMessageDispatcher::Route(HWND window, MessageRecord& copy, bool ahead) {
  const auto* record = reinterpret_cast<const WindowRoutes*>(RouteIndex.Find(window));
  if (!record) return false;
  std::int32_t first = 0;
  const std::int32_t count = record->RoutesFor(copy.Msg, first);
  if (count == 0) return false;
  // The walk reads the routes as they stood when it began, from a copy of
  // its own: handlers may add and drop routes, and nested messages walk
  // their own copies, without moving what this walk reads.
  RouteEntry local[WalkSlots];
  RouteEntry* const walk = count <= WalkSlots ? local : new RouteEntry[count];
  std::memcpy(walk, record->routes + first, sizeof(RouteEntry) * count);
  const std::uint32_t departures = Departures;
  bool answered = false;
  for (std::int32_t at = 0; at < count; ++at) {
    const RouteEntry& route = walk[at];
    if (route.ahead != ahead) continue;
    // Once an object has left during this walk, only an object still
    // registered under the same registration may be touched; a new one
    // at a freed address has a later serial.
    if (Departures != departures && ObjectIndex.Find(ObjectKey(route.target)) != route.serial) {
      continue;
    }
    if (route.target->Window != window) continue;
    if (ahead) {
      // Each route ahead gets the message as it came.
      copy.Result = 0;
      answered = route.target->TakeMessage(copy);
    } else {
      route.target->HandleMessage(copy);
      answered = copy.Result != 0;
    }
    if (answered) break;
  }
  if (walk != local) delete[] walk;
  return answered;
}

}  // namespace MenuDemo
