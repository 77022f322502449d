#include <MenuDemo/MessageLoop.h>

#include <windows.h>

namespace MenuDemo {

int RunMessageLoop() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace MenuDemo
