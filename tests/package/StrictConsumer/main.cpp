// A program of a user whose own macros differ from the layer's build: it
// calls the layer through each kind of handle the layer's functions take,
// so that it links only where both agree on the handle types.
#include <windows.h>

#include <algorithm>

#include <MenuDemo/MenuFactories.h>
#include <MenuDemo/MenuItems.h>
#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/TSDIMainWindow.h>
#include <MenuDemo/WindowGeometry.h>

namespace {

void Quit(MenuDemo::MessageRecord&) {
  PostQuitMessage(0);
}

}  // namespace

int main() {
  const HMENU menu = CreatePopupMenu();
  MenuDemo::AppendStringItem(menu, "Item", 1);
  const bool checked = MenuDemo::IsItemChecked(menu, 1);
  DestroyMenu(menu);

  auto* window = new MenuDemo::TSDIMainWindow(nullptr, "StrictConsumer");
  window->OnDestroy = Quit;
  if (!window->CreateAndShow()) return 1;
  MenuDemo::TAMainMenu* bar = MenuDemo::NewMainMenu(window->Handle);
  bar->AddItem("&Close", 2);
  bar->AssignToWindow();
  const RECT bounds = MenuDemo::WindowBounds(window->Handle);
  // std::max stays a function: the user's NOMINMAX holds.
  if (std::max(bounds.right - bounds.left, 0L) == 0 || checked) return 1;
  DestroyWindow(window->Handle);
  return MenuDemo::RunMessageLoop();
}
