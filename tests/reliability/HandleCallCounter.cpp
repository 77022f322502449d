#include "HandleCallCounter.h"

#include "ImportSlot.h"

namespace {

// One import-table slot and the real function it held.
struct Slot {
  const char* module;
  const char* name;
  void* counting;
  void** entry;
  void* real;
};

int menusCreated = 0;
int brushesCreated = 0;
int objectsDeleted = 0;

HMENU WINAPI CountingCreateMenu();
HMENU WINAPI CountingCreatePopupMenu();
HBRUSH WINAPI CountingCreateSolidBrush(COLORREF colour);
BOOL WINAPI CountingDeleteObject(HGDIOBJ object);

enum SlotIndex {
  CreateMenuSlot,
  CreatePopupMenuSlot,
  CreateSolidBrushSlot,
  DeleteObjectSlot,
  SlotCount
};
Slot slots[SlotCount] = {
    {"user32.dll", "CreateMenu", reinterpret_cast<void*>(&CountingCreateMenu), nullptr, nullptr},
    {"user32.dll", "CreatePopupMenu", reinterpret_cast<void*>(&CountingCreatePopupMenu), nullptr,
     nullptr},
    {"gdi32.dll", "CreateSolidBrush", reinterpret_cast<void*>(&CountingCreateSolidBrush), nullptr,
     nullptr},
    {"gdi32.dll", "DeleteObject", reinterpret_cast<void*>(&CountingDeleteObject), nullptr, nullptr},
};

template <typename Function>
Function Real(SlotIndex index) {
  return reinterpret_cast<Function>(slots[index].real);
}

HMENU WINAPI CountingCreateMenu() {
  const HMENU menu = Real<HMENU(WINAPI*)()>(CreateMenuSlot)();
  if (menu) ++menusCreated;
  return menu;
}

HMENU WINAPI CountingCreatePopupMenu() {
  const HMENU menu = Real<HMENU(WINAPI*)()>(CreatePopupMenuSlot)();
  if (menu) ++menusCreated;
  return menu;
}

HBRUSH WINAPI CountingCreateSolidBrush(COLORREF colour) {
  const HBRUSH brush = Real<HBRUSH(WINAPI*)(COLORREF)>(CreateSolidBrushSlot)(colour);
  if (brush) ++brushesCreated;
  return brush;
}

BOOL WINAPI CountingDeleteObject(HGDIOBJ object) {
  const BOOL deleted = Real<BOOL(WINAPI*)(HGDIOBJ)>(DeleteObjectSlot)(object);
  if (deleted) ++objectsDeleted;
  return deleted;
}

}  // namespace

HandleCallCounter::HandleCallCounter() {
  menusCreated = brushesCreated = objectsDeleted = 0;
  for (Slot& slot : slots) {
    slot.entry = FindImportSlot(slot.module, slot.name);
    if (!slot.entry) continue;
    slot.real = *slot.entry;
    WriteImportSlot(slot.entry, slot.counting);
  }
}

HandleCallCounter::~HandleCallCounter() {
  for (Slot& slot : slots) {
    if (slot.entry) WriteImportSlot(slot.entry, slot.real);
    slot.entry = nullptr;
  }
}

bool HandleCallCounter::Installed() const {
  for (const Slot& slot : slots) {
    if (!slot.entry) return false;
  }
  return true;
}

int HandleCallCounter::MenusCreated() const {
  return menusCreated;
}
int HandleCallCounter::BrushesCreated() const {
  return brushesCreated;
}
int HandleCallCounter::ObjectsDeleted() const {
  return objectsDeleted;
}
