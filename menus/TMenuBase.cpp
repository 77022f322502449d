#include "TMenuBase.h"

#include "MenuItems.h"

namespace MenuDemo {

bool TMenuBase::AddItem(const char* caption, UINT id) {
  return AppendStringItem(Menu, caption, id);
}

}  // namespace MenuDemo
