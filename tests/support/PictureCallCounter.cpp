#include "PictureCallCounter.h"

namespace {

// The counter whose patches are in place; the platform calls the counting
// functions without any context.
PictureCallCounter* counting = nullptr;

}  // namespace

// The patches are in place before `counting` names this counter; nothing in
// between calls the patched functions.
PictureCallCounter::PictureCallCounter()
    : copyImage_("user32.dll", "CopyImage", reinterpret_cast<void*>(&CountingCopyImage)),
      deleteObject_("gdi32.dll", "DeleteObject", reinterpret_cast<void*>(&CountingDeleteObject)),
      setMenuItemInfo_("user32.dll", "SetMenuItemInfoA",
                       reinterpret_cast<void*>(&RefusingSetMenuItemInfo)) {
  counting = this;
}

PictureCallCounter::~PictureCallCounter() {
  if (counting == this) counting = nullptr;
}

bool PictureCallCounter::Installed() const {
  return copyImage_.Installed() && deleteObject_.Installed() && setMenuItemInfo_.Installed();
}

HANDLE WINAPI PictureCallCounter::CountingCopyImage(HANDLE image, UINT type, int width, int height,
                                                    UINT flags) {
  PictureCallCounter* self = counting;
  if (self->FailCopyImage) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  using Call = HANDLE(WINAPI*)(HANDLE, UINT, int, int, UINT);
  const HANDLE copy = self->copyImage_.Real<Call>()(image, type, width, height, flags);
  if (copy && type == IMAGE_BITMAP) self->made_.push_back(static_cast<HBITMAP>(copy));
  return copy;
}

BOOL WINAPI PictureCallCounter::CountingDeleteObject(HGDIOBJ object) {
  PictureCallCounter* self = counting;
  if (GetObjectType(object) == 0) ++self->deadHandleDeletes_;
  ++self->deletes_[object];
  return self->deleteObject_.Real<BOOL(WINAPI*)(HGDIOBJ)>()(object);
}

BOOL WINAPI PictureCallCounter::RefusingSetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition,
                                                        LPCMENUITEMINFOA info) {
  PictureCallCounter* self = counting;
  if (self->FailSetMenuItemInfo) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  using Call = BOOL(WINAPI*)(HMENU, UINT, BOOL, LPCMENUITEMINFOA);
  return self->setMenuItemInfo_.Real<Call>()(menu, item, byPosition, info);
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
