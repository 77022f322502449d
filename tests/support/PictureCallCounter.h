// Counts the bitmaps that this executable makes with CopyImage and the
// DeleteObject calls it makes, per picture made: the platform hands a
// deleted bitmap's handle value out again, and a count per value would
// take the two for one picture deleted twice. It can make CopyImage or
// SetMenuItemInfoA fail on demand. Like DestroyMenuCounter it points the
// executable's own import-table entries at counting functions that call
// the real ones (ImportPatch): product code linked into the test binary
// goes through them.
// Wine answers GetGuiResources with 0, so this is how a test sees a leaked
// or twice-deleted picture.
#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "ImportSlot.h"

class PictureCallCounter {
 public:
  PictureCallCounter();   // starts counting
  ~PictureCallCounter();  // puts the real entries back

  PictureCallCounter(const PictureCallCounter&) = delete;
  PictureCallCounter& operator=(const PictureCallCounter&) = delete;

  bool Installed() const;
  // Bitmaps that CopyImage made, in order.
  const std::vector<HBITMAP>& Made() const { return made_; }
  // The deletions of the latest picture made with that handle since it was
  // made; of any other handle, all of them.
  int DeletesOf(HGDIOBJ object) const;
  // Made bitmaps not deleted exactly once so far.
  int MadeButNotDeletedOnce() const;
  // DeleteObject calls on a handle that was no longer an object then.
  int DeadHandleDeletes() const { return deadHandleDeletes_; }

  // While set, the call fails as the platform fails it, doing nothing.
  bool FailCopyImage = false;
  bool FailSetMenuItemInfo = false;

 private:
  static HANDLE WINAPI CountingCopyImage(HANDLE image, UINT type, int width, int height,
                                         UINT flags);
  static BOOL WINAPI CountingDeleteObject(HGDIOBJ object);
  static BOOL WINAPI RefusingSetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition,
                                             LPCMENUITEMINFOA info);
  // The index in made_ of the latest picture with that handle; -1 if none.
  int LatestMade(HGDIOBJ object) const;

  ImportPatch copyImage_;
  ImportPatch deleteObject_;
  ImportPatch setMenuItemInfo_;
  std::vector<HBITMAP> made_;
  std::vector<int> madeDeletes_;    // parallel to made_
  std::map<HGDIOBJ, int> deletes_;  // of handles not made here
  int deadHandleDeletes_ = 0;
};
