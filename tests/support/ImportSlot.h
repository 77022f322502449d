// The executable's own import-table entries, for test counters that put a
// counting function in front of a platform function. Product code linked
// into the test binary calls the platform through these entries.
#pragma once

// The import-address-table entry of module!name in this executable, or null.
void** FindImportSlot(const char* module, const char* name);

// Writes an entry, which the loader leaves read-only.
void WriteImportSlot(void** slot, void* value);

// Points module!name's entry at `replacement` for the object's lifetime; the
// replacement reaches the platform's function through Real. Not installed
// (and harmless) when the executable does not import the function.
class ImportPatch {
 public:
  ImportPatch(const char* module, const char* name, void* replacement);
  ~ImportPatch();  // puts the real entry back

  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;

  bool Installed() const { return slot_ != nullptr; }
  template <typename Function>
  Function Real() const {
    return reinterpret_cast<Function>(real_);
  }

 private:
  void** slot_;
  void* real_ = nullptr;
};
