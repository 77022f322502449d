#include "PictureCallCounter.h"

#include "ImportSlot.h"

namespace {

PictureCallCounter* active = nullptr;

void Hook(const char* module, const char* name, void* counting, void**& entry, void*& real) {
  entry = FindImportSlot(module, name);
  if (!entry) return;
  real = *entry;
  WriteImportSlot(entry, counting);
}

}  // namespace

PictureCallCounter::PictureCallCounter() {
  active = this;
  Hook("user32.dll", "CopyImage", reinterpret_cast<void*>(&CountingCopyImage), copyImage_.entry,
       copyImage_.real);
  Hook("gdi32.dll", "DeleteObject", reinterpret_cast<void*>(&CountingDeleteObject),
       deleteObject_.entry, deleteObject_.real);
  Hook("user32.dll", "SetMenuItemInfoA", reinterpret_cast<void*>(&RefusingSetMenuItemInfo),
       setMenuItemInfo_.entry, setMenuItemInfo_.real);
}

PictureCallCounter::~PictureCallCounter() {
  for (Slot* slot : {&copyImage_, &deleteObject_, &setMenuItemInfo_}) {
    if (slot->entry) WriteImportSlot(slot->entry, slot->real);
  }
  if (active == this) active = nullptr;
}

bool PictureCallCounter::Installed() const {
  return copyImage_.entry && deleteObject_.entry && setMenuItemInfo_.entry;
}

HANDLE WINAPI PictureCallCounter::CountingCopyImage(HANDLE image, UINT type, int width, int height,
                                                    UINT flags) {
  PictureCallCounter* self = active;
  if (self->FailCopyImage) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  using Call = HANDLE(WINAPI*)(HANDLE, UINT, int, int, UINT);
  const HANDLE copy =
      reinterpret_cast<Call>(self->copyImage_.real)(image, type, width, height, flags);
  if (copy && type == IMAGE_BITMAP) self->made_.push_back(static_cast<HBITMAP>(copy));
  return copy;
}

BOOL WINAPI PictureCallCounter::CountingDeleteObject(HGDIOBJ object) {
  PictureCallCounter* self = active;
  if (GetObjectType(object) == 0) ++self->deadHandleDeletes_;
  ++self->deletes_[object];
  return reinterpret_cast<BOOL(WINAPI*)(HGDIOBJ)>(self->deleteObject_.real)(object);
}

BOOL WINAPI PictureCallCounter::RefusingSetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition,
                                                        LPCMENUITEMINFOA info) {
  PictureCallCounter* self = active;
  if (self->FailSetMenuItemInfo) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  using Call = BOOL(WINAPI*)(HMENU, UINT, BOOL, LPCMENUITEMINFOA);
  return reinterpret_cast<Call>(self->setMenuItemInfo_.real)(menu, item, byPosition, info);
}

int PictureCallCounter::DeletesOf(HGDIOBJ object) const {
  const auto found = deletes_.find(object);
  return found == deletes_.end() ? 0 : found->second;
}

int PictureCallCounter::MadeButNotDeletedOnce() const {
  int wrong = 0;
  for (const HBITMAP bitmap : made_) {
    if (DeletesOf(bitmap) != 1) ++wrong;
  }
  return wrong;
}
