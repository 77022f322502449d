#include <MenuDemo/TSubClass.h>

#include <MenuDemo/TMessageDispatcher.h>

namespace MenuDemo {

TSubClass::TSubClass(HWND window) : Window(window) {
  if (!Dispatcher) Dispatcher = new TMessageDispatcher();
  Dispatcher->Register(this);
}

TSubClass::~TSubClass() {
  if (Dispatcher) Dispatcher->Unregister(this);
}

}  // namespace MenuDemo
