/*
 * Each counting function finds the current counter through one file-level pointer, calls the real
 * function through that counter's patch, and adds to a tally only when the call succeeds. The
 * result goes back to the caller unchanged.
 */
#include "HandleCallCounter.h"

namespace {

// The counter whose patches are in place; the platform calls the counting
// functions without any context.
HandleCallCounter* counting = nullptr;

}  // namespace

// The patches are in place before `counting` names this counter; nothing in
// between calls the patched functions.
HandleCallCounter::HandleCallCounter()
    : createMenu_("user32.dll", "CreateMenu", reinterpret_cast<void*>(&CountingCreateMenu)),
      createPopupMenu_("user32.dll", "CreatePopupMenu",
                       reinterpret_cast<void*>(&CountingCreatePopupMenu)),
      createSolidBrush_("gdi32.dll", "CreateSolidBrush",
                        reinterpret_cast<void*>(&CountingCreateSolidBrush)),
      deleteObject_("gdi32.dll", "DeleteObject", reinterpret_cast<void*>(&CountingDeleteObject)) {
  counting = this;
}

// The members, and the patches with them, are destroyed only after this body has run.
HandleCallCounter::~HandleCallCounter() {
  // A counter constructed later has taken over the pointer, so only its current holder clears it.
  if (counting == this) counting = nullptr;
}

bool HandleCallCounter::Installed() const {
  return createMenu_.Installed() && createPopupMenu_.Installed() && createSolidBrush_.Installed() &&
         deleteObject_.Installed();
}

HMENU WINAPI HandleCallCounter::CountingCreateMenu() {
  HandleCallCounter* self = counting;
  // Calling CreateMenu by name here would go through the patched import entry and recurse.
  const HMENU menu = self->createMenu_.Real<HMENU(WINAPI*)()>()();
  if (menu) ++self->menusCreated_;
  return menu;
}

HMENU WINAPI HandleCallCounter::CountingCreatePopupMenu() {
  HandleCallCounter* self = counting;
  const HMENU menu = self->createPopupMenu_.Real<HMENU(WINAPI*)()>()();
  // Shares the tally with CreateMenu: one bar and two popups give 3.
  if (menu) ++self->menusCreated_;
  return menu;
}

HBRUSH WINAPI HandleCallCounter::CountingCreateSolidBrush(COLORREF colour) {
  HandleCallCounter* self = counting;
  const HBRUSH brush = self->createSolidBrush_.Real<HBRUSH(WINAPI*)(COLORREF)>()(colour);
  if (brush) ++self->brushesCreated_;
  return brush;
}

BOOL WINAPI HandleCallCounter::CountingDeleteObject(HGDIOBJ object) {
  HandleCallCounter* self = counting;
  const BOOL deleted = self->deleteObject_.Real<BOOL(WINAPI*)(HGDIOBJ)>()(object);
  // Counts any GDI object deleted, not just brushes.
  if (deleted) ++self->objectsDeleted_;
  return deleted;
}
