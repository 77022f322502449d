// The executable's own import-table entries, for test counters that put a
// counting function in front of a platform function. Product code linked
// into the test binary calls the platform through these entries.
#pragma once

// The import-address-table entry of module!name in this executable, or null.
void** FindImportSlot(const char* module, const char* name);

// Writes an entry, which the loader leaves read-only.
void WriteImportSlot(void** slot, void* value);
