// A window whose caption is in Russian; closing it ends the program with 0.
#include <windows.h>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/TSDIMainWindow.h>

// Called at the window's WM_DESTROY, after which the window deletes its
// object.
void Quit(MenuDemo::MessageRecord&) {
  PostQuitMessage(0);
}

int main() {
  // On the heap, and not deleted here: the window owns its object.
  auto* window = new MenuDemo::TSDIMainWindow(nullptr, "Привет, мир");
  window->OnDestroy = Quit;
  if (!window->CreateAndShow()) return 1;
  return MenuDemo::RunMessageLoop();
}
