/// \file
/// A key table: the keys that send commands to a window, made at run time
/// and owned as one accelerator table handle.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// Keys and the commands they send, as one accelerator table the table owns
/// from its creation to its destruction. Each key is a virtual key with
/// FCONTROL, FSHIFT and FALT as its modifiers; a key that fires sends its
/// window an ordinary WM_COMMAND with the command in the low word of wParam
/// and 1 ("from a key") in the high word, so it reaches the same command
/// handlers as the menu item of that command.
///
/// While the focus is in an edit control (an EDIT, a combo box's edit, a
/// rich edit: the classes "Edit" and "RichEdit..."), the keys it edits
/// with stay with it, and a key of the table that is one of them sends
/// nothing: Ctrl+C, X, V, Z and A, Ctrl+Insert, Shift+Insert, Shift+Del;
/// Del, Backspace, Home, End, Page Up, Page Down and the arrows, alone or
/// with Shift, Ctrl or both; and a key that types (a letter, a digit,
/// space, punctuation, the numeric pad) alone or with Shift. A key added
/// with WindowWide is the window's wherever the focus is.
class TKeyTable {
 public:
  /// The keys a table holds at most.
  static constexpr int MostKeys = 256;
  /// Added to a key's modifiers: the key sends its command wherever the
  /// focus is, in an edit control that edits with it too.
  static constexpr UINT WindowWide = 0x100;

  TKeyTable() = default;
  /// Destroys the accelerator table, once.
  ~TKeyTable();
  TKeyTable(const TKeyTable&) = delete;
  TKeyTable& operator=(const TKeyTable&) = delete;

  /// Adds a key: `key` a virtual key, `modifiers` FCONTROL, FSHIFT and FALT
  /// or none, and WindowWide, `command` the command it sends. Refused
  /// (false, the table unchanged, one line of debug output, Refuse) with the
  /// last error ERROR_INVALID_PARAMETER for no key, a modifier key as the
  /// key, modifiers other than those four and a command above 16 bits;
  /// ERROR_ALREADY_EXISTS for keys the table already has;
  /// ERROR_NOT_ENOUGH_MEMORY for a full table; and the platform's own
  /// error (ERROR_NOT_ENOUGH_MEMORY if it gives none) when it cannot make
  /// the new table.
  bool Add(UINT key, UINT modifiers, UINT command);

  /// The accelerator table, null while the table has no key. The table
  /// owns it; it changes with each Add, so callers hold it no longer than
  /// a call.
  HACCEL Handle() const { return handle_; }
  /// The keys added.
  int Count() const { return count_; }

  /// Offers a retrieved message to the table: a key press of a key in
  /// the table, with its modifiers held, sends `window` the key's command
  /// (TranslateAcceleratorA) and answers true, and the message is then not
  /// to be dispatched. Any other message is left alone at the cost of a
  /// lookup, not of a pass over the table.
  bool Translate(HWND window, MSG& message) const;

  /// Whether Translate is sending a key's command now: true while the
  /// WM_COMMAND of a key press being translated is handled, so that a
  /// handler can tell a key of this table from a WM_COMMAND with code 1
  /// that anyone could send.
  bool Translating() const { return translating_ != 0; }

  /// Whether some key sends `command`.
  bool HasKey(UINT command) const;
  /// The key at `index` (0 to Count() - 1, in the order added): its
  /// virtual key, its modifiers (WindowWide among them) and its command.
  /// False, nothing written, for any other index.
  bool Entry(int index, UINT& key, UINT& modifiers, UINT& command) const;
  /// Exchanges the keys of the two tables, and so their handles: the way
  /// to replace a table's keys whole, with a table made and checked first.
  void Swap(TKeyTable& other);

  /// Writes the first key of `command` as the system names its keys
  /// ("Ctrl+S", the names of GetKeyNameTextA) into `text`, `size` bytes
  /// with the terminating zero. False, with `text` empty when it has room
  /// for that, when the command has no key, a name cannot be read or the
  /// text does not fit.
  bool ShortcutText(UINT command, char* text, int size) const;

 private:
  // The entries the handle was made from, in the order they were added.
  ACCEL keys_[MostKeys] = {};
  int count_ = 0;
  // One bit per virtual key: whether some entry has it.
  unsigned char virtualKeys_[32] = {};
  // One bit per entry: added with WindowWide.
  unsigned char windowWide_[MostKeys / 8] = {};
  // Owned from CreateAcceleratorTableA to the next Add or the destructor.
  HACCEL handle_ = nullptr;
  // Translate calls under way; a command's handler may run a modal loop
  // that translates keys again.
  mutable int translating_ = 0;
};

}  // namespace MenuDemo
