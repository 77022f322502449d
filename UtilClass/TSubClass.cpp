#include <MenuDemo/TSubClass.h>

#include <MenuDemo/ObjectStorage.h>
#include <MenuDemo/TMessageDispatcher.h>

namespace MenuDemo {

TSubClass::TSubClass(HWND window) : Window(window) {
  // The Dispatcher deletes what it lists when the window ends: an object
  // on a stack or in static storage stays unlisted, its window unhooked.
  if (IsStackOrStaticAddress(this)) return;
  TMessageDispatcher* dispatcher = Dispatcher;
  if (!dispatcher) {
    dispatcher = new TMessageDispatcher();
    Dispatcher = dispatcher;
    // Without a slot for it the thread has no Dispatcher: the object stays
    // unregistered, its window unhooked.
    if (Dispatcher.Get() != dispatcher) {
      delete dispatcher;
      return;
    }
  }
  dispatcher->Register(this);
}

TSubClass::~TSubClass() {
  // The calling thread's Dispatcher lists only that thread's objects.
  if (TMessageDispatcher* const dispatcher = Dispatcher) dispatcher->Unregister(this);
}

}  // namespace MenuDemo
