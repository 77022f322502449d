#include <MenuDemo/TMenuBase.h>

#include <MenuDemo/MenuItems.h>

namespace MenuDemo {

bool TMenuBase::AddItem(const char* caption, UINT id) {
  return AppendStringItem(Menu, caption, id);
}

}  // namespace MenuDemo
