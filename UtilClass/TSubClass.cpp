#include <MenuDemo/TSubClass.h>

#include <MenuDemo/ObjectStorage.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/TMessageDispatcher.h>

namespace MenuDemo {

TSubClass::TSubClass(HWND window) : Window(window) {
  // The Dispatcher deletes what it lists when the window ends: an object
  // not made by its class's own new-expression (on a stack, in static
  // storage, a member of another object) stays unlisted, its window
  // unhooked.
  if (!IsOwnedObject(this)) {
    ReportNotOwned("TSubClass");
    return;
  }
  TMessageDispatcher* dispatcher = Dispatcher;
  if (!dispatcher) {
    dispatcher = new TMessageDispatcher();
    Dispatcher = dispatcher;
    // Without a slot for it the thread has no Dispatcher: the object stays
    // unregistered, its window unhooked.
    if (Dispatcher.Get() != dispatcher) {
      const DWORD error = GetLastError();
      delete dispatcher;
      Refuse("TSubClass", "the platform gives the thread no slot for its Dispatcher", error);
      return;
    }
  }
  dispatcher->Register(this);
}

void* TSubClass::operator new(std::size_t size) {
  return NewOwnedObject(size);
}

void TSubClass::operator delete(void* object) noexcept {
  DeleteOwnedObject(object);
}

TSubClass::~TSubClass() {
  // The calling thread's Dispatcher lists only that thread's objects.
  if (TMessageDispatcher* const dispatcher = Dispatcher) dispatcher->Unregister(this);
}

bool TSubClass::TakeMessage(MessageRecord& message) {
  HandleMessage(message);
  return message.Result != 0;
}

}  // namespace MenuDemo
