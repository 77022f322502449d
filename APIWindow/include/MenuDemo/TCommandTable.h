/// \file
/// A program's commands as one table of rows, of which a window's commands,
/// its menu bar and drop-downs, its key table and its items' help texts are
/// views.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include <MenuDemo/KeyText.h>
#include <MenuDemo/LayerIds.h>
#include <MenuDemo/MenuFactories.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/ShortcutText.h>
#include <MenuDemo/TAPIWindow2.h>
#include <MenuDemo/TKeyTable.h>
#include <MenuDemo/TText.h>

namespace MenuDemo {

/// A program's commands in one table: each row holds a command's
/// identifier, label, key, help text, action and state, so that the menu
/// items, the keys and the help that show a command cannot disagree. The
/// rows are the program's (a constexpr array) and outlive the table and
/// every window that registers them. `Context` is what the commands act
/// on, one for each window (its document, its view): a window's commands
/// get its own, and their state is its own.
///
/// The rows are a menu bar in reading order: a row with a label and no
/// identifier begins a drop-down under that caption, a row with neither is
/// a separator, and any other row is a command, shown as an item of the
/// drop-down it is in.
///
/// Each call takes the window it serves as its window object, as the
/// window's handlers get it (a TAPIWindow&; AddCommands a TAPIWindow2,
/// whose commands it registers); NewMenuBar and NewDropDown take the
/// window's HWND too, as in 1.2.
template <typename Context>
class TCommandTable {
 public:
  template <bool IsCheck>
  class RoleTest;
  /// Whether T is a RoleTest of either role, which converts to a StateTest
  /// itself and is not taken for a lambda.
  template <typename T>
  struct IsRoleTest : std::false_type {};
  /// A RoleTest is one.
  template <bool IsCheck>
  struct IsRoleTest<RoleTest<IsCheck>> : std::true_type {};

  /// What a row asks of a window's context: whether its command is
  /// enabled, or whether its items carry a check mark.
  using StateTest = bool (*)(const Context& context);

  /// A row's Enabled (IsCheck false) or Checked (IsCheck true): a
  /// StateTest in its role, null for none. Made from a function, a lambda
  /// without captures or null, as the rows of 1.2 give them, or named by
  /// its role (EnabledIf, CheckedIf). A test named for the other role does
  /// not compile: a row that leaves out the nullptr before its
  /// CheckedIf is an error, not a check test that greys the command.
  /// Converts to the StateTest it holds, so that the row's field is read
  /// and called as the function was.
  template <bool IsCheck>
  class RoleTest {
   public:
    /// A function, or null for none.
    constexpr RoleTest(StateTest test = nullptr)  // NOLINT(google-explicit-constructor)
        : test_(test) {}
    /// A lambda without captures.
    template <typename F, typename = std::enable_if_t<std::is_class_v<F> && !IsRoleTest<F>::value &&
                                                      std::is_convertible_v<F, StateTest>>>
    constexpr RoleTest(F test)  // NOLINT(google-explicit-constructor)
        : test_(test) {}
    /// A test named for the other role: refused at compile time.
    template <bool Other, typename = std::enable_if_t<Other != IsCheck>>
    constexpr RoleTest(RoleTest<Other>)  // NOLINT(google-explicit-constructor)
        : test_(nullptr) {
      static_assert(Other == IsCheck,
                    "a row's state tests go in their order, Enabled then Checked: a CheckedIf "
                    "follows the row's Enabled (nullptr for always), an EnabledIf precedes it");
    }
    /// The test, null for none.
    constexpr operator StateTest() const {  // NOLINT(google-explicit-constructor)
      return test_;
    }

   private:
    StateTest test_;
  };
  /// A row's Enabled.
  using EnabledTest = RoleTest<false>;
  /// A row's Checked.
  using CheckedTest = RoleTest<true>;

  /// `test` as a row's Enabled, which only that field takes.
  static constexpr EnabledTest EnabledIf(StateTest test) { return EnabledTest(test); }
  /// `test` as a row's Checked, which only that field takes:
  /// `{Wrap, "&Wrap", 0, 0, "Wraps lines", ToggleWrap, nullptr, Commands::CheckedIf(IsWrapped)}`.
  static constexpr CheckedTest CheckedIf(StateTest test) { return CheckedTest(test); }

  /// A caption, a separator or a command.
  struct Row {
    /// The command, carried by its items and its key; 0 for a caption or a
    /// separator.
    UINT Id;
    /// The item's text or the drop-down's caption, with its access key.
    const char* Label = nullptr;
    /// A virtual key that sends the command, 0 for none.
    UINT Key = 0;
    /// The key's modifiers: FCONTROL, FSHIFT and FALT, or none; with
    /// TKeyTable::WindowWide the command's keys are the window's wherever
    /// the focus is, in an edit control that edits with them too.
    UINT Modifiers = 0;
    /// What the command does, for a status line while its item is
    /// highlighted (HelpFor); null for none.
    const char* Help = nullptr;
    /// The command's action.
    void (*Run)(Context& context) = nullptr;
    /// Whether the command is enabled; null: always.
    EnabledTest Enabled = nullptr;
    /// Whether its items carry a check mark; null: they keep theirs.
    CheckedTest Checked = nullptr;
    /// Whether the item's check mark is a radio bullet.
    bool Radio = false;
  };

  /// The table of `rows`, which the caller keeps.
  template <std::size_t Count>
  constexpr explicit TCommandTable(const Row (&rows)[Count])
      : rows_(rows), count_(static_cast<int>(Count)) {}

  /// Registers each command with `window` (TAPIWindow2::AddCommand): its
  /// action runs Run on `context` when the command is invoked, from a menu
  /// item, a key or a button's click (TCommand::InvocationsOnly: a
  /// control's other notifications with the id go on to the window's
  /// OnCommand), and, where the row has Enabled or Checked, its state
  /// handler asks them of `context` whenever a drop-down holding the
  /// command opens and before each run. `context` outlives the
  /// window's commands. Refused (false, no command added, one line of debug
  /// output, Refuse) for rows that cannot be (Check,
  /// ERROR_INVALID_PARAMETER), a window of another thread
  /// (ERROR_WINDOW_OF_OTHER_THREAD), an identifier that `window` has a
  /// command for already (ERROR_ALREADY_EXISTS), and a window that
  /// AddCommand refuses, with its error (an object another thread is
  /// creating, a window whose end has begun). False too when AddCommand
  /// fails for want of memory, with the commands of the rows before it
  /// added.
  bool AddCommands(TAPIWindow2& window, Context& context) const {
    constexpr const char* operation = "TCommandTable::AddCommands";
    if (!Check(operation)) return false;
    // Its commands are read on its own thread, without a lock.
    if (window.Handle && GetWindowThreadProcessId(window.Handle, nullptr) != GetCurrentThreadId()) {
      return Refuse(operation, "the window is another thread's", ERROR_WINDOW_OF_OTHER_THREAD);
    }
    for (int at = 0; at < count_; ++at) {
      if (rows_[at].Id && window.FindCommand(rows_[at].Id)) {
        return Refuse(operation, "the window has one of the commands already",
                      ERROR_ALREADY_EXISTS);
      }
    }
    for (int at = 0; at < count_; ++at) {
      const Row& row = rows_[at];
      if (row.Id == 0) continue;
      TStateHandler state;
      if (row.Enabled || row.Checked) {
        state = [&context, &row](TAPIWindow&, TCommandState& said) {
          if (row.Enabled) said.Enabled = row.Enabled(context);
          if (row.Checked) said.Checked = row.Checked(context);
        };
      }
      const auto action = [&context, &row](TAPIWindow&, MessageRecord&) {
        row.Run(context);
        return true;
      };
      if (!window.AddCommand(row.Id, action, std::move(state))) return false;
      window.FindCommand(row.Id)->InvocationsOnly = true;
    }
    return true;
  }

  /// Adds each row's key to `keys`, sending the row's command. Refused
  /// (false, `keys` unchanged, one line of debug output, Refuse) for rows
  /// that cannot be (Check, ERROR_INVALID_PARAMETER) and keys that
  /// TKeyTable::Add refuses, with its error: no key, a modifier alone, the
  /// same keys in two rows or in a row and `keys`.
  bool AddKeys(TKeyTable& keys) const {
    if (!Check("TCommandTable::AddKeys")) return false;
    // Tried first on a copy, so that a refused key leaves the table as it was.
    TKeyTable trial;
    UINT key = 0, modifiers = 0, command = 0;
    for (int index = 0; keys.Entry(index, key, modifiers, command); ++index) {
      trial.Add(key, modifiers, command);
    }
    for (int at = 0; at < count_; ++at) {
      const Row& row = rows_[at];
      if (row.Key && !trial.Add(row.Key, row.Modifiers, row.Id)) return false;
    }
    keys.Swap(trial);
    return true;
  }

  /// Makes `keys` the table that `text` gives in the key table's text form
  /// (ReadKeyText): a line "name=keys" for each command whose keys the user
  /// changed, the name its label without '&' marks and "..." ("Save As"),
  /// and the rows' keys for the others. The rows' WindowWide holds for the
  /// keys a line gives them. Refused (false, `keys` as it was, `line` the
  /// line's number, one line of debug output that names it) for rows that
  /// cannot be (Check, `line` 0) and as ReadKeyText refuses: a name that no
  /// command has, a key that cannot be one, a key two commands would share.
  /// The menus show the new keys once ShowKeys is called for them.
  bool ReadKeys(TKeyTable& keys, const char* text, int& line) const {
    line = 0;
    if (!Check("TCommandTable::ReadKeys")) return false;
    return ReadKeyText(text, this, count_, &CommandAt, keys, line);
  }

  /// The text form of `keys` for these rows (WriteKeyText), a line for
  /// each command, which ReadKeys reads back into the same table. False,
  /// `text` unchanged, for rows that cannot be (Check) and a key with no
  /// name in the text form.
  bool WriteKeys(const TKeyTable& keys, TText& text) const {
    if (!Check("TCommandTable::WriteKeys")) return false;
    return WriteKeyText(keys, this, count_, &CommandAt, text);
  }

  /// Makes the items of each command in `menu` and its drop-downs show the
  /// command's first key in `keys` (ShowShortcut), or none: after ReadKeys,
  /// for each window's menu bar (GetMenu) and its context menu. False when
  /// an item of a command with a key cannot show it.
  bool ShowKeys(HMENU menu, const TKeyTable& keys) const {
    bool shown = true;
    for (int at = 0; at < count_; ++at) {
      const UINT id = rows_[at].Id;
      // The platform finds a command's item in the drop-downs too.
      if (id && GetMenuState(menu, id, MF_BYCOMMAND) != static_cast<UINT>(-1) &&
          !ShowShortcut(menu, id, keys)) {
        shown = false;
      }
    }
    return shown;
  }

  /// A new menu bar for `window` (NewMainMenu) with a drop-down for each
  /// caption (NewPopupMenu), each command an item (a radio item for a row
  /// with Radio) whose key, if `keys` has one, is shown after its label
  /// (ShowShortcut); given to the window (TAMainMenu::AssignToWindow). The
  /// window's end deletes the menu objects. Null when the rows cannot be
  /// (Check: one line of debug output, ERROR_INVALID_PARAMETER) or the
  /// platform or a menu object refuses a step (with its error).
  TAMainMenu* NewMenuBar(HWND window, const TKeyTable& keys) const {
    if (!Check("TCommandTable::NewMenuBar")) return nullptr;
    TAMainMenu* bar = NewMainMenu(window);
    for (int at = 0; at < count_; ++at) {
      if (!IsCaption(rows_[at])) continue;
      TAPopupMenu* dropDown = NewDropDownAt(window, at, keys);
      if (!dropDown || !dropDown->InsertInto(*bar, -1, rows_[at].Label)) return nullptr;
    }
    return bar->AssignToWindow() ? bar : nullptr;
  }

  /// NewMenuBar for the window of a window object, the form that takes the
  /// window object as AddCommands does and as a handler gets it (its
  /// TAPIWindow&); the HWND form stays. Null, with one line of debug
  /// output, for an object that has no window yet (before CreateAndShow).
  TAMainMenu* NewMenuBar(TAPIWindow& window, const TKeyTable& keys) const {
    if (!window.Handle) {
      Refuse("TCommandTable::NewMenuBar", "the window object has no window yet");
      return nullptr;
    }
    return NewMenuBar(window.Handle, keys);
  }

  /// A new drop-down for `window` of the items under `caption`, made as
  /// NewMenuBar makes them and in no menu: a context menu
  /// (TAPIWindow2::SetContextMenu) that shows a drop-down's commands. The
  /// window's end deletes it. Null when the rows cannot be (Check), no
  /// drop-down has that caption (one line of debug output each, Refuse,
  /// ERROR_INVALID_PARAMETER) or the platform or a menu object refuses a
  /// step.
  TAPopupMenu* NewDropDown(HWND window, const char* caption, const TKeyTable& keys) const {
    if (!Check("TCommandTable::NewDropDown")) return nullptr;
    for (int at = 0; at < count_; ++at) {
      if (IsCaption(rows_[at]) && SameText(rows_[at].Label, caption)) {
        return NewDropDownAt(window, at, keys);
      }
    }
    Refuse("TCommandTable::NewDropDown", "no drop-down has that caption", ERROR_INVALID_PARAMETER);
    return nullptr;
  }

  /// NewDropDown for the window of a window object (see NewMenuBar's form
  /// for one); the HWND form stays. Null, with one line of debug output,
  /// for an object that has no window yet.
  TAPopupMenu* NewDropDown(TAPIWindow& window, const char* caption, const TKeyTable& keys) const {
    if (!window.Handle) {
      Refuse("TCommandTable::NewDropDown", "the window object has no window yet");
      return nullptr;
    }
    return NewDropDown(window.Handle, caption, keys);
  }

  /// A new drop-down for `window` of the chosen rows, in the order given:
  /// each identifier its command's item, made as NewMenuBar makes it (its
  /// label, a radio item for Radio, its key shown), and 0 a separator. In
  /// no menu: a context menu (TAPIWindow2::SetContextMenu) of the commands
  /// that fit where it opens, whatever drop-down they are in:
  /// `NewContextMenu(window, {Cut, Copy, Paste, 0, SelectAll}, keys)`. The
  /// window's end deletes it. Null when the rows cannot be (Check), when
  /// nothing is chosen or an identifier no row has is (one line of debug
  /// output each, Refuse, ERROR_INVALID_PARAMETER; nothing made), or the
  /// platform or a menu object refuses a step.
  TAPopupMenu* NewContextMenu(HWND window, std::initializer_list<UINT> ids,
                              const TKeyTable& keys) const {
    constexpr const char* operation = "TCommandTable::NewContextMenu";
    if (!Check(operation)) return nullptr;
    bool anyCommand = false;
    for (const UINT id : ids) {
      if (id && !Find(id)) {
        Refuse(operation, "no row has a chosen identifier", ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      anyCommand = anyCommand || id;
    }
    if (!anyCommand) {
      Refuse(operation, "no command is chosen", ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    TAPopupMenu* menu = NewPopupMenu(window);
    for (const UINT id : ids) {
      if (!AddRow(*menu, id ? *Find(id) : Row{0}, keys)) return nullptr;
    }
    return menu;
  }

  /// NewContextMenu for the window of a window object (see NewMenuBar's
  /// form for one). Null, with one line of debug output, for an object that
  /// has no window yet.
  TAPopupMenu* NewContextMenu(TAPIWindow& window, std::initializer_list<UINT> ids,
                              const TKeyTable& keys) const {
    if (!window.Handle) {
      Refuse("TCommandTable::NewContextMenu", "the window object has no window yet");
      return nullptr;
    }
    return NewContextMenu(window.Handle, ids, keys);
  }

  /// The help text of the item that a WM_MENUSELECT names: its command's
  /// Help. Empty for any other message, for a drop-down, a separator, an
  /// item of the system menu or of no command here, a row without help,
  /// and for the menu's closing, so that a status line showing it is
  /// cleared as the highlight moves away.
  const char* HelpFor(const MessageRecord& message) const {
    const UINT flags = HIWORD(message.WParam);
    if (message.Msg != WM_MENUSELECT || flags == 0xffff ||
        (flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU))) {
      return "";
    }
    for (int at = 0; at < count_; ++at) {
      if (rows_[at].Id && rows_[at].Id == LOWORD(message.WParam) && rows_[at].Help)
        return rows_[at].Help;
    }
    return "";
  }

  /// The row of command `id`; null for 0 and for an identifier no row has.
  /// Views of the table beyond the menus (a toolbar) find their texts here.
  const Row* Find(UINT id) const {
    for (int at = 0; at < count_ && id; ++at) {
      if (rows_[at].Id == id) return &rows_[at];
    }
    return nullptr;
  }

  /// Whether the rows can be: they begin with a caption; each command has a
  /// label and an action and an identifier that is neither in the layer's
  /// range (IsLayerId) nor another row's, nor above 16 bits; a caption or
  /// separator carries no key, help or handler. Otherwise refused (false,
  /// Refuse: one line of debug output that names `operation` and the first
  /// rule broken, the last error ERROR_INVALID_PARAMETER).
  bool Check(const char* operation) const {
    if (count_ == 0 || !IsCaption(rows_[0]))
      return Refuse(operation, "the rows begin with no caption", ERROR_INVALID_PARAMETER);
    for (int at = 0; at < count_; ++at) {
      const Row& row = rows_[at];
      if (row.Id == 0) {
        if (row.Key || row.Help || row.Run || row.Enabled || row.Checked || row.Radio)
          return Refuse(operation, "a caption or separator has a command's parts",
                        ERROR_INVALID_PARAMETER);
        continue;
      }
      if (!row.Label || !row.Run)
        return Refuse(operation, "a command has no label or no action", ERROR_INVALID_PARAMETER);
      if (IsLayerId(row.Id) || row.Id > 0xffff) {
        return Refuse(operation, "a command's identifier is the layer's or above 16 bits",
                      ERROR_INVALID_PARAMETER);
      }
      for (int other = 0; other < at; ++other) {
        if (rows_[other].Id == row.Id)
          return Refuse(operation, "two rows have one identifier", ERROR_INVALID_PARAMETER);
      }
    }
    return true;
  }

 private:
  static bool IsCaption(const Row& row) { return row.Id == 0 && row.Label; }

  // The commands as the key table's text form knows them; captions and
  // separators are passed over as commands with no name and no key.
  static bool CommandAt(const void* table, int at, TKeyCommand& command) {
    const TCommandTable& self = *static_cast<const TCommandTable*>(table);
    if (at < 0 || at >= self.count_) return false;
    const Row& row = self.rows_[at];
    command = TKeyCommand{row.Id ? row.Label : nullptr, row.Id, row.Key, row.Modifiers};
    return true;
  }

  // The drop-down of the rows after the caption at `caption`, up to the next.
  TAPopupMenu* NewDropDownAt(HWND window, int caption, const TKeyTable& keys) const {
    TAPopupMenu* dropDown = NewPopupMenu(window);
    for (int at = caption + 1; at < count_ && !IsCaption(rows_[at]); ++at) {
      if (!AddRow(*dropDown, rows_[at], keys)) return nullptr;
    }
    return dropDown;
  }

  // A separator for a row without an identifier, else the command's item
  // with its key shown.
  static bool AddRow(TAPopupMenu& menu, const Row& row, const TKeyTable& keys) {
    const bool added = row.Id == 0 ? menu.AddSeparator()
                       : row.Radio ? menu.AddRadioItem(row.Label, row.Id)
                                   : menu.AddItem(row.Label, row.Id);
    return added && (row.Id == 0 || !keys.HasKey(row.Id) || ShowShortcut(menu.Menu, row.Id, keys));
  }

  const Row* rows_;
  int count_;
};

}  // namespace MenuDemo
