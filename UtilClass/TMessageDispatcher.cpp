#include <MenuDemo/TMessageDispatcher.h>

#include <MenuDemo/SubclassWndProc.h>
#include <MenuDemo/TSubClass.h>

namespace MenuDemo {

TMessageDispatcher* Dispatcher = nullptr;

namespace {

constexpr std::int32_t ListSlots = 16;

TIntegerList* NewList() {
  return new TIntegerList(ListSlots, ListSlots);
}

TIntegerList::Element AsElement(const void* pointer) {
  return reinterpret_cast<TIntegerList::Element>(pointer);
}

TSubClass* AsObject(TIntegerList::Element element) {
  return reinterpret_cast<TSubClass*>(element);
}

// Module finalisation: the Dispatcher dies with the process's static
// objects, after the message loop has returned.
struct DispatcherFinalizer {
  ~DispatcherFinalizer() {
    delete Dispatcher;
    Dispatcher = nullptr;
  }
} finalizer;

}  // namespace

TMessageDispatcher::TMessageDispatcher()
    : Objects(NewList()),
      HookedWindows(NewList()),
      SavedProcs(NewList()),
      RouteMessages(NewList()),
      RouteTargets(NewList()),
      RouteMessagesSnapshot(NewList()),
      RouteTargetsSnapshot(NewList()),
      RoutesChanged(false) {}

TMessageDispatcher::~TMessageDispatcher() {
  delete Objects;
  delete HookedWindows;
  delete SavedProcs;
  delete RouteMessages;
  delete RouteTargets;
  delete RouteMessagesSnapshot;
  delete RouteTargetsSnapshot;
}

void TMessageDispatcher::Register(TSubClass* object) {
  Objects->Add(AsElement(object));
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

void TMessageDispatcher::Unregister(TSubClass* object) {
  Objects->Delete(Objects->IndexOf(AsElement(object)));
  for (std::int32_t index = RouteTargets->Count() - 1; index >= 0; --index) {
    if (RouteTargets->Get(index) == AsElement(object)) {
      RouteTargets->Delete(index);
      RouteMessages->Delete(index);
    }
  }
  RoutesChanged = true;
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

void TMessageDispatcher::AddRoute(UINT message, TSubClass* target) {
  RouteMessages->Add(static_cast<TIntegerList::Element>(message));
  RouteTargets->Add(AsElement(target));
  RoutesChanged = true;
}

void TMessageDispatcher::HandleMessage(MessageRecord& message) {
  MessageRecord copy = message;
  const HWND window = reinterpret_cast<HWND>(copy.Result);
  message.Result = 0;
  copy.Result = 0;

  // End messages are never routed; a forged one changes nothing.
  if (IsEndMessage(copy.Msg)) {
    if (WindowEnds(window, copy.Msg)) EndWindow(window, copy.Msg);
    return;
  }
  if (RouteMessages->IndexOf(static_cast<TIntegerList::Element>(copy.Msg)) == -1) return;
  if (RoutesChanged) {
    RouteMessages->CopyTo(*RouteMessagesSnapshot);
    RouteTargets->CopyTo(*RouteTargetsSnapshot);
    RoutesChanged = false;
  }
  Route(window, copy);
  message.Result = copy.Result;
}

void TMessageDispatcher::EndWindow(HWND window, UINT message) {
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

void TMessageDispatcher::DestroyObjectsOf(HWND window) {
  // Newest first. A destructor may shrink the list under the walk; Get
  // answers 0 past the end and such slots are skipped.
  for (std::int32_t index = Objects->Count() - 1; index >= 0; --index) {
    TSubClass* object = AsObject(Objects->Get(index));
    if (!object || object->Window != window) continue;
    Objects->Delete(index);
    delete object;  // its Unregister finds it gone and drops its routes
  }
}

void TMessageDispatcher::Forget(HWND window) {
  const std::int32_t hooked = HookedWindows->IndexOf(AsElement(window));
  SavedProcs->Delete(hooked);
  HookedWindows->Delete(hooked);
  HookedIndex.Erase(window);
}

void TMessageDispatcher::Route(HWND window, MessageRecord& copy) {
  const std::int32_t count = RouteMessagesSnapshot->Count();
  for (std::int32_t index = 0; index < count; ++index) {
    if (RouteMessagesSnapshot->Get(index) != static_cast<TIntegerList::Element>(copy.Msg)) continue;
    const TIntegerList::Element target = RouteTargetsSnapshot->Get(index);
    // The snapshot outlives objects that a handler destroys during this
    // walk; only an object still registered may be touched.
    if (!target || Objects->IndexOf(target) == -1) continue;
    TSubClass* object = AsObject(target);
    if (object->Window != window) continue;
    object->HandleMessage(copy);
    if (copy.Result != 0) return;
  }
}

}  // namespace MenuDemo
