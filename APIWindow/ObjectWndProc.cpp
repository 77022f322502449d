#include <MenuDemo/ObjectWndProc.h>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/SubclassWndProc.h>
#include <MenuDemo/TAPIWindow.h>
#include <MenuDemo/ThreadWatch.h>

#include "WindowBinding.h"

// Built for speed for the common path; a window's birth and end and their
// bookkeeping are marked cold, which the compiler builds for size.

namespace MenuDemo {

const char ObjectProperty[] = "OBJECT";

// Not thread_local: that would bring a threads library into every program.
TThreadSlot WindowBinding::slot_;
volatile LONG WindowBinding::count_ = 0;
void (*volatile WindowBinding::lastWindow_)() = nullptr;

namespace {

// Whether the message being handled was sent by this thread (the system's
// creation messages are) rather than by another thread or process, whose
// pointers are not to be followed.
bool FromThisThread() {
  return InSendMessageEx(nullptr) == ISMEX_NOSEND;
}

// The messages of a window's birth and end, which the common path leaves
// to LifeMessage: WM_CREATE (1), WM_DESTROY (2), WM_NCCREATE, WM_NCDESTROY.
bool IsLifeMessage(UINT message) {
  static_assert(WM_CREATE == 1 && WM_DESTROY == 2 && WM_NCDESTROY == WM_NCCREATE + 1,
                "two pairs of neighbours");
  return message - WM_CREATE <= WM_DESTROY - WM_CREATE ||
         message - WM_NCCREATE <= WM_NCDESTROY - WM_NCCREATE;
}

LRESULT Deliver(TAPIWindow* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageRecord record{message, wParam, lParam, 0};
  if (object) {
    WindowBinding::ClearAnswer(*object);
    object->HandleMessage(record);
    if (record.Result != 0) return record.Result;
    // A context handler that answered 0 keeps the message from the default;
    // the object is asked only while the window still names it.
    if (WindowBinding::Find(window) == object && WindowBinding::TakeAnswer(*object)) return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

[[gnu::cold]] LRESULT EndMessage(TAPIWindow* object, HWND window, UINT message, WPARAM wParam,
                                 LPARAM lParam) {
  // A forged end message reaches neither the object nor DefWindowProcA,
  // whose WM_NCDESTROY would free what the live window still uses.
  if (!WindowEnds(window, message)) return 0;
  // An end nested in the object's own (an OnDestroy that destroys its
  // window again) leaves the object to the level that began it.
  if (object && !WindowBinding::Ending(*object)) {
    WindowBinding::BeginEnd(*object);
    if (message == WM_NCDESTROY) {
      // Still bound at WM_NCDESTROY: the window ends without WM_DESTROY
      // (Wine's aborted creation does). The object gets it first, so that
      // OnDestroy, where the application ends its loop, always runs.
      MessageRecord destroy{WM_DESTROY, 0, 0, 0};
      object->HandleMessage(destroy);
    }
    // Each step again only while the window still names the object: a
    // handler's owner may have deleted it.
    if (WindowBinding::Find(window) == object) {
      MessageRecord record{message, wParam, lParam, 0};
      object->HandleMessage(record);
    }
    if (WindowBinding::Find(window) == object) WindowBinding::FinishEnd(*object);
  }
  // WM_DESTROY is answered here, bound or not, and never passed on.
  if (message == WM_DESTROY) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Out of the common path: creation, the end, and windows without an object.
[[gnu::cold]] LRESULT LifeMessage(TAPIWindow* object, HWND window, UINT message, WPARAM wParam,
                                  LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      // A bound window is created already: this one comes from elsewhere
      // and would rebind it or rename it.
      if (object) return FALSE;
      // Where the object could not be stored no later message would find
      // it: the creation fails instead, before binding.
      if (!WindowBinding::Bind(window, lParam, object)) return FALSE;
      return Deliver(object, window, message, wParam, lParam);
    case WM_CREATE:
      // The object's own, once; a second one would build it all again.
      if (object && !WindowBinding::TakeCreate(*object)) return 0;
      return Deliver(object, window, message, wParam, lParam);
    case WM_DESTROY:
    case WM_NCDESTROY:
      return EndMessage(object, window, message, wParam, lParam);
    default:
      return Deliver(object, window, message, wParam, lParam);
  }
}

}  // namespace

[[gnu::cold]] bool WindowBinding::Begin(WindowCreation& creation) {
  auto* bindings = static_cast<ThreadBindings*>(slot_.Get());
  if (!bindings) {
    bindings = new ThreadBindings();
    if (!slot_.Set(bindings)) {
      const DWORD error = GetLastError();
      delete bindings;
      return Refuse("CreateAndShow", "the platform gives the thread no slot for its windows",
                    error);
    }
  }
  // From before the window exists: its end messages are told by their
  // origin from the first one on. A thread that cannot be watched makes no
  // window (WatchThread said why).
  if (!WatchThread()) return false;
  creation.outer = bindings->creatingNow;
  creation.thread = GetCurrentThreadId();
  bindings->creatingNow = &creation;
  creation.object->creation_ = &creation;
  return true;
}

[[gnu::cold]] void WindowBinding::End(WindowCreation& creation) {
  auto* const bindings = static_cast<ThreadBindings*>(slot_.Get());
  bindings->creatingNow = creation.outer;
  if (!creation.deleted) creation.object->creation_ = nullptr;
  EndIfUnused(bindings);
}

[[gnu::cold]] void WindowBinding::EndIfUnused(ThreadBindings* bindings) {
  // No block of a thread's bindings outlives its last window and creation.
  if (bindings->index.Count() != 0 || bindings->creatingNow) return;
  slot_.Set(nullptr);
  delete bindings;
  if (lastWindow_) lastWindow_();
}

[[gnu::cold]] bool WindowBinding::Bind(HWND window, LPARAM lParam, TAPIWindow*& bound) {
  bound = nullptr;
  // Only inside CreateWindowExA of a CreateAndShow, for an object not bound
  // yet, where the system sent the message on this thread and lParam is its
  // creation record; any other WM_NCCREATE binds nothing and its lParam is
  // not read.
  auto* const bindings = static_cast<ThreadBindings*>(slot_.Get());
  WindowCreation* const creation = bindings ? bindings->creatingNow : nullptr;
  if (!creation || creation->deleted || creation->ended || lParam == 0) return true;
  TAPIWindow* const object = creation->object;
  if (object->bound_ || creation->thread != GetCurrentThreadId() || !FromThisThread()) return true;
  const auto* record = reinterpret_cast<const CREATESTRUCTA*>(lParam);
  // Other code may create a window of such a class without an object, or
  // with a parameter that is not the object being created.
  if (record->lpCreateParams != object) return true;

  if (!SetPropA(window, ObjectProperty, object)) return false;
  if (HasObjectSlot(window)) {
    // The slot held 0, so only the error tells a failed store.
    SetLastError(ERROR_SUCCESS);
    if (SetWindowLongPtrA(window, ObjectSlot, reinterpret_cast<LONG_PTR>(object)) == 0 &&
        GetLastError() != ERROR_SUCCESS) {
      RemovePropA(window, ObjectProperty);
      return false;
    }
  }
  bindings->index.Set(window, reinterpret_cast<TWindowIndex::Element>(object));
  InterlockedIncrement(&count_);
  object->bound_ = window;
  object->Handle = window;
  bound = object;
  return true;
}

[[gnu::cold]] bool WindowBinding::TakeCreate(TAPIWindow& object) {
  WindowCreation* const creation = object.creation_;
  if (!creation || creation->created || !FromThisThread()) return false;
  creation->created = true;
  return true;
}

[[gnu::cold]] void WindowBinding::FinishEnd(TAPIWindow& object) {
  WindowCreation* const creation = object.creation_;
  if (!creation) {
    // The object lives exactly as long as its window; the destructor
    // unbinds it, so later messages find no object.
    delete &object;
    return;
  }
  // Its own CreateAndShow is still running and will answer false: the
  // object stays its caller's, unbound, as if never shown.
  Unbind(object);
  object.Handle = nullptr;
  object.ending_ = false;
  creation->ended = true;
}

[[gnu::cold]] void WindowBinding::Unbind(TAPIWindow& object) {
  // The window the layer bound, whatever Handle was made to hold since.
  const HWND window = object.bound_;
  if (!window) return;
  // Bound on this thread, as the window's end and its object's own deletion
  // are; another thread's index is that thread's alone.
  auto* const bindings = static_cast<ThreadBindings*>(slot_.Get());
  if (!bindings || !bindings->index.Erase(window)) {
    Refuse("~TAPIWindow", "off its window's thread the object keeps its binding",
           ERROR_WINDOW_OF_OTHER_THREAD);
    return;
  }
  object.bound_ = nullptr;
  InterlockedDecrement(&count_);
  EndIfUnused(bindings);
  RemovePropA(window, ObjectProperty);
  if (HasObjectSlot(window)) SetWindowLongPtrA(window, ObjectSlot, 0);
}

[[gnu::cold]] void WindowBinding::Forget(TAPIWindow& object) {
  if (object.creation_) object.creation_->deleted = true;
  const HWND window = object.bound_;
  // Deleted by its program while its window lives, outside the window's
  // end and creation, which the contract forbids: rather than leave a
  // process whose window no longer answers for the program, the window
  // ends as a closed one ends, its OnDestroy first.
  const bool orphaned = window && !object.ending_ && !object.creation_;
  if (orphaned) {
    OutputDebugStringA(
        "MenuDemo: a window object was deleted while its window lived; the window is closed\n");
    MessageRecord destroy{WM_DESTROY, 0, 0, 0};
    if (object.OnDestroy) object.OnDestroy(destroy);
  }
  Unbind(object);
  if (orphaned) DestroyWindow(window);
}

bool HasObjectSlot(HWND window) {
  return GetClassLongPtrA(window, GCL_CBWNDEXTRA) >= static_cast<ULONG_PTR>(ObjectSlotBytes);
}

TAPIWindow* BoundObject(HWND window) {
  return WindowBinding::Find(window);
}

std::int32_t BoundWindowCount() {
  return WindowBinding::Count();
}

LRESULT CALLBACK ObjectWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TAPIWindow* const object = WindowBinding::Find(window);
  if (object && !IsLifeMessage(message)) {
    // The common path: one lookup in the process's own memory, the object's
    // answer, and DefWindowProcA only for what it left unanswered. An
    // object whose Handle was made to name another window is not called.
    if (object->Handle != window) return DefWindowProcA(window, message, wParam, lParam);
    return Deliver(object, window, message, wParam, lParam);
  }
  return LifeMessage(object, window, message, wParam, lParam);
}

namespace {

[[gnu::cold]] BOOL CALLBACK FindBound(HWND window, LPARAM found) {
  if (!WindowBinding::Find(window)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

// A window bound to an object on this thread ends the loop as it ends: its
// OnDestroy is where the program posts its own WM_QUIT.
[[gnu::cold]] bool KeepsTheLoop() {
  // Without bindings on the thread no window of it is bound; the
  // program's own WM_QUIT comes just so, after its last window, and the
  // platform's list of the thread's windows costs a round trip to the
  // server.
  if (!WindowBinding::AnyOnThisThread()) return false;
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), &FindBound, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

const bool loopKept = (SetLoopKeeper(&KeepsTheLoop), true);

// A hooked window object's saved procedure is called directly.
const bool objectWndProcCalledDirectly = SetDirectProcedure(&ObjectWndProc);

}  // namespace MenuDemo
