#include <MenuDemo/TSubClass.h>

#include <MenuDemo/ObjectStorage.h>
#include <MenuDemo/TMessageDispatcher.h>

namespace MenuDemo {

TSubClass::TSubClass(HWND window) : Window(window) {
  // The Dispatcher deletes what it lists when the window ends: an object
  // on a stack or in static storage stays unlisted, its window unhooked.
  if (IsStackOrStaticAddress(this)) return;
  if (!Dispatcher) Dispatcher = new TMessageDispatcher();
  Dispatcher->Register(this);
}

TSubClass::~TSubClass() {
  if (Dispatcher) Dispatcher->Unregister(this);
}

bool TSubClass::TakeMessage(MessageRecord& message) {
  HandleMessage(message);
  return message.Result != 0;
}

}  // namespace MenuDemo
