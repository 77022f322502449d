/*
 * Checks a program's identifier against the layer's range before appending, so a refused item
 * never reaches the menu.
 */
#include <MenuDemo/TMenuBase.h>

#include <MenuDemo/LayerIds.h>
#include <MenuDemo/MenuItems.h>
#include <MenuDemo/Refusal.h>

namespace MenuDemo {

bool TMenuBase::AddItem(const char* caption, UINT id) {
  if (IsLayerId(id)) return Refuse("AddItem", LayerIdRefusal, ERROR_INVALID_PARAMETER);
  return AppendStringItem(Menu, caption, id);
}

}  // namespace MenuDemo
