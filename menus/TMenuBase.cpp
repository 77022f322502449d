#include "TMenuBase.h"

#include "MenuItems.h"

namespace MenuDemo {

bool TMenuBase::AddItem(const std::string& caption, UINT id) {
  return AppendStringItem(Menu, caption, id);
}

}  // namespace MenuDemo
