// Inside the module: which window object each window is bound to, and the
// creations under way, each UI thread's its own: a window's messages run on
// its thread, which alone reads and changes its index and its creations,
// so none of it is locked. The layer's own index answers every message; the
// "OBJECT" property and the object slot are written for other code to read
// and are never followed, since any process may write them.
#pragma once

#include <windows.h>

#include <MenuDemo/TAPIWindow.h>
#include <MenuDemo/TWindowIndex.h>
#include <MenuDemo/ThreadSlot.h>

namespace MenuDemo {

// One CreateAndShow under way, kept on that call's stack. Creations nest
// (a handler may create another window), innermost on top.
struct WindowCreation {
  TAPIWindow* object;
  WindowCreation* outer;  // the creation under way when this one began
  DWORD thread;           // the thread whose CreateAndShow this is
  bool created;           // its WM_CREATE came and was honoured
  bool ended;             // the window ended; the object went back to the caller
  bool deleted;           // the object was deleted during its own creation
};

// One UI thread's bindings: its bound windows and its innermost creation.
// Made at the thread's first CreateAndShow, gone with its last binding and
// creation.
struct ThreadBindings {
  TWindowIndex index;
  WindowCreation* creatingNow = nullptr;
};

class WindowBinding {
 public:
  // The object the layer bound to the window on this thread; null for any
  // other window, another thread's included.
  static TAPIWindow* Find(HWND window) {
    const auto* const bindings = static_cast<const ThreadBindings*>(slot_.Get());
    return bindings ? reinterpret_cast<TAPIWindow*>(bindings->index.Find(window)) : nullptr;
  }
  // Bound windows of every thread.
  static std::int32_t Count() { return count_; }
  // Whether this thread may have a bound window: its bindings, which hold
  // every one, live from its first binding or creation to its last.
  static bool AnyOnThisThread() { return slot_.Get() != nullptr; }

  // Makes the object the one being created on this thread, and back. False
  // when the thread's bindings could not be stored (the platform gives no
  // slot for them): refused, saying so, with the platform's last error;
  // nothing is then under way.
  static bool Begin(WindowCreation& creation);
  static void End(WindowCreation& creation);
  // At WM_NCCREATE of an unbound window: binds the object being created on
  // this thread, when the message names it and it is not bound yet; bound
  // is then the object, else null. False when the binding could not be
  // stored, and the creation is to fail.
  static bool Bind(HWND window, LPARAM lParam, TAPIWindow*& bound);
  // Whether the window's WM_CREATE is to reach the object: only the first,
  // and only during the object's own creation.
  static bool TakeCreate(TAPIWindow& object);
  // Whether another thread is creating the object or has bound it: it is
  // then that thread's, and none of it is this thread's to change.
  static bool OfAnotherThread(const TAPIWindow& object) {
    const auto owner = static_cast<DWORD>(object.thread_);
    return owner != 0 && owner != GetCurrentThreadId();
  }
  // The object's end is under way at some level, and marks it so.
  static bool Ending(const TAPIWindow& object) { return object.ending_; }
  static void BeginEnd(TAPIWindow& object) { object.ending_ = true; }
  // A context handler's explicit answer of 0 to the message under way: set
  // by the handler table, taken (read and cleared) by the window procedure.
  static void AnswerZero(TAPIWindow& object) { object.answeredZero_ = true; }
  static void ClearAnswer(TAPIWindow& object) { object.answeredZero_ = false; }
  static bool TakeAnswer(TAPIWindow& object) {
    const bool answered = object.answeredZero_;
    object.answeredZero_ = false;
    return answered;
  }
  // After the end: deleted, or, during its own creation, handed back
  // unbound to that CreateAndShow.
  static void FinishEnd(TAPIWindow& object);
  // Removes the object's binding, if it has one: from the index, the
  // property and the slot.
  static void Unbind(TAPIWindow& object);
  // The destructor's part: unbinds, and tells a creation under way.
  static void Forget(TAPIWindow& object);
  // Called on a thread as its last window object and creation are gone;
  // null for none. The UI threads set it before their first thread or
  // loop, always to the same function.
  static void SetLastWindowHook(void (*hook)()) { lastWindow_ = hook; }

 private:
  static void EndIfUnused(ThreadBindings* bindings);

  static TThreadSlot slot_;     // each thread's ThreadBindings, owned by that thread
  static volatile LONG count_;  // bound windows of every thread
  static void (*volatile lastWindow_)();
};

}  // namespace MenuDemo
