/// \file
/// The files a user opened last, as a section of a drop-down that every
/// window of the program shares, kept in the program's registry key.
#pragma once

#include <MenuDemo/Platform.h>

#include <MenuDemo/MessageRecord.h>
#include <MenuDemo/TAPIWindow2.h>
#include <MenuDemo/TText.h>

namespace MenuDemo {

/// The last files opened, newest first, each once, at most Limit() of them,
/// kept as the value "Recent files" (a list of strings) of the program's key
/// (ReadSetting), so that each window and each running copy of the program
/// shows the same list. In a drop-down they are a section of items just
/// above the item of the program's Clear command, "&1 name.txt" to
/// "1&0 name.txt" (an '&' of the name shown as typed), each a command of
/// its own with the full path as its help (HelpFor). One object for the
/// program, which outlives the windows that show it (AddTo).
class TRecentFiles {
 public:
  /// The files a list holds at most.
  static constexpr int MostFiles = 10;

  /// The list of `program` (`HKEY_CURRENT_USER\Software\<program>`), read
  /// from there; its items are commands `firstId` to `firstId` +
  /// MostFiles - 1, shown above the item of command `clearId`; `limit`
  /// files at most, 0 to MostFiles (clamped).
  TRecentFiles(const char* program, UINT firstId, UINT clearId, int limit = MostFiles);

  /// The files the list holds at most.
  int Limit() const { return limit_; }
  /// The files listed.
  int Count() const { return count_; }
  /// The full path of the file at `index`, 0 the newest; null for none.
  const char* Path(int index) const;

  /// Reads the list again from the registry, where another window or copy
  /// of the program may have changed it: at most Limit() paths, empty
  /// lines, duplicates and paths of MAX_PATH or more left out.
  void Load();
  /// Puts the file (its full path, GetFullPathNameA) first: a path listed
  /// already moves up, the oldest goes when the list is full; saved. False,
  /// nothing changed, for a limit of 0, a path that cannot be made full,
  /// and when the registry refuses it.
  bool Add(const char* path);
  /// Takes the file out (paths compared as the file system does, case
  /// alike) and saves; false when it was not listed.
  bool Remove(const char* path);
  /// Empties the list and saves it: the Clear command's action.
  bool Clear();

  /// Makes `window` show the list: as each of its drop-downs opens
  /// (WM_INITMENUPOPUP), ShowIn, and a command for each item: choosing one
  /// calls `open(window, path)` (`open` a copyable callable, a copy kept
  /// by each command), or, for a file that is gone, drops it from the list
  /// and calls nothing. Refused (false, one line of debug output) as
  /// TAPIWindow2::AddCommand and AddContextHandler refuse: a window that
  /// has one of the commands or a WM_INITMENUPOPUP handler already (whose
  /// handler may call ShowIn itself).
  template <typename Open>
  bool AddTo(TAPIWindow2& window, Open open) {
    if (!ShowWith(window)) return false;
    for (int index = 0; index < MostFiles; ++index) {
      const auto choose = [this, index, open](TAPIWindow& owner, MessageRecord&) {
        if (const char* path = Chosen(index)) open(owner, path);
        return true;
      };
      if (!window.AddCommand(firstId_ + static_cast<UINT>(index), choose)) return false;
    }
    return true;
  }
  /// Reads the list again (Load) and, when `menu` holds the item of the
  /// Clear command, makes the files' items the section above it and the
  /// Clear item enabled while there are files. False, the menu unchanged,
  /// for a menu without that item.
  bool ShowIn(HMENU menu);
  /// The full path of the file whose item a WM_MENUSELECT highlights, for
  /// a status line; null for any other message and item.
  const char* HelpFor(const MessageRecord& message) const;

 private:
  // The WM_INITMENUPOPUP handler of AddTo; false when it is refused.
  bool ShowWith(TAPIWindow2& window);
  // The path of the item at `index` as the drop-down showed it, copied to
  // chosen_; null, and the file dropped, when it is gone.
  const char* Chosen(int index);
  void Save() const;
  int Find(const char* path) const;
  void TakeOut(int index);

  TText program_;
  UINT firstId_;
  UINT clearId_;
  int limit_;
  char paths_[MostFiles][MAX_PATH] = {};
  int count_ = 0;
  char chosen_[MAX_PATH] = {};
};

}  // namespace MenuDemo
