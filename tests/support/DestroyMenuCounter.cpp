#include "DestroyMenuCounter.h"

#include <cstring>

namespace {

DestroyMenuCounter* active = nullptr;

// The import-address-table slot of user32!DestroyMenu in this executable.
void** FindImportSlot() {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       descriptor->Name != 0; ++descriptor) {
    if (_stricmp(reinterpret_cast<const char*>(base + descriptor->Name), "user32.dll") != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "DestroyMenu") == 0) {
        return reinterpret_cast<void**>(&slots->u1.Function);
      }
    }
  }
  return nullptr;
}

void WriteSlot(void** slot, void* value) {
  DWORD old = 0;
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
  *slot = value;
  VirtualProtect(slot, sizeof *slot, old, &old);
}

}  // namespace

DestroyMenuCounter::DestroyMenuCounter() {
  entry_ = FindImportSlot();
  if (!entry_) return;
  real_ = *entry_;
  active = this;
  WriteSlot(entry_, reinterpret_cast<void*>(&Counting));
}

DestroyMenuCounter::~DestroyMenuCounter() {
  if (entry_) WriteSlot(entry_, real_);
  if (active == this) active = nullptr;
}

BOOL WINAPI DestroyMenuCounter::Counting(HMENU menu) {
  DestroyMenuCounter* self = active;
  if (!IsMenu(menu)) ++self->deadHandleCalls_;
  ++self->calls_[menu];
  ++self->total_;
  return reinterpret_cast<BOOL(WINAPI*)(HMENU)>(self->real_)(menu);
}

int DestroyMenuCounter::CallsFor(HMENU menu) const {
  const auto found = calls_.find(menu);
  return found == calls_.end() ? 0 : found->second;
}

int DestroyMenuCounter::MaxCallsPerHandle() const {
  int most = 0;
  for (const auto& entry : calls_) most = entry.second > most ? entry.second : most;
  return most;
}
