/*
 * Finds an imported function's address slot in the executable's loaded image and swaps its value.
 * ImportPatch saves the old address, writes the replacement, and restores the saved address when
 * destroyed.
 */
#include "ImportSlot.h"

#include <windows.h>

#include <cstring>

void** FindImportSlot(const char* module, const char* name) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  // The descriptor list ends with an entry whose Name is 0.
  for (auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       descriptor->Name != 0; ++descriptor) {
    if (_stricmp(reinterpret_cast<const char*>(base + descriptor->Name), module) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
    auto* entries = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
    // Both tables run in step: names tells which function, entries holds its address at the same
    // index.
    for (; names->u1.AddressOfData != 0; ++names, ++entries) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) == 0) {
        return reinterpret_cast<void**>(&entries->u1.Function);
      }
    }
  }
  return nullptr;
}

void WriteImportSlot(void** slot, void* value) {
  DWORD old = 0;
  // The page is made writable for the store, then gets its old protection back.
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
  *slot = value;
  VirtualProtect(slot, sizeof *slot, old, &old);
}

ImportPatch::ImportPatch(const char* module, const char* name, void* replacement)
    : slot_(FindImportSlot(module, name)) {
  // Without a slot, real_ stays null and the destructor writes nothing.
  if (!slot_) return;
  real_ = *slot_;
  WriteImportSlot(slot_, replacement);
}

ImportPatch::~ImportPatch() {
  if (slot_) WriteImportSlot(slot_, real_);
}
