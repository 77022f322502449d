/*
 * Redirects three imported calls to functions of its own and keeps a tally for each bitmap made.
 * Those functions are static and reach the object through `counting`, which names one counter at a
 * time. CountingCopyImage appends to made_ and madeDeletes_ together, so an index fits both;
 * CountingDeleteObject charges a deletion to the latest entry with that handle, or to deletes_
 * when there is none.
 */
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
  // Other image types stay out of the tally: icons and cursors are not freed with DeleteObject.
  if (copy && type == IMAGE_BITMAP) {
    self->made_.push_back(static_cast<HBITMAP>(copy));
    self->madeDeletes_.push_back(0);
  }
  return copy;
}

BOOL WINAPI PictureCallCounter::CountingDeleteObject(HGDIOBJ object) {
  PictureCallCounter* self = counting;
  // Asked before the real call; afterwards a first, proper deletion would look like one of a dead
  // handle too.
  if (GetObjectType(object) == 0) ++self->deadHandleDeletes_;
  const int made = self->LatestMade(object);
  if (made >= 0) {
    ++self->madeDeletes_[static_cast<std::size_t>(made)];
  } else {
    ++self->deletes_[object];
  }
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

int PictureCallCounter::LatestMade(HGDIOBJ object) const {
  // Searched from the back, because a reused handle value belongs to the newest picture: with
  // made_ holding A, B, A, a deletion of A goes to index 2, not 0.
  for (std::size_t i = made_.size(); i > 0; --i) {
    if (made_[i - 1] == object) return static_cast<int>(i - 1);
  }
  return -1;
}

int PictureCallCounter::DeletesOf(HGDIOBJ object) const {
  const int made = LatestMade(object);
  if (made >= 0) return madeDeletes_[static_cast<std::size_t>(made)];
  const auto found = deletes_.find(object);
  return found == deletes_.end() ? 0 : found->second;
}

int PictureCallCounter::MadeButNotDeletedOnce() const {
  int wrong = 0;
  for (const int deletes : madeDeletes_) {
    // Zero deletions mean a leak, two or more a repeated deletion, and either makes one wrong
    // picture: counts of 1, 0 and 3 give 2.
    if (deletes != 1) ++wrong;
  }
  return wrong;
}
