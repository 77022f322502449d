#include "TMenuBase.h"

#include "MenuItems.h"

bool TMenuBase::AddItem(const std::string& caption, UINT id) {
  return AppendStringItem(Menu, caption, id);
}
