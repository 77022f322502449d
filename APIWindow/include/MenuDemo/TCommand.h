/// \file
/// A command of a window object: its identifier, what it does and when it
/// is enabled or checked, in one place.
#pragma once

#include <MenuDemo/Platform.h>

#include <utility>

#include <MenuDemo/TWindowHandler.h>

namespace MenuDemo {

/// What a command's state handler says: whether its items are enabled and
/// whether they carry a check mark (a radio item's bullet too).
struct TCommandState {
  bool Enabled;  ///< false greys the command's items and keeps its action from running
  bool Checked;  ///< the check mark of the command's items
};

/// A command's state handler: gets the window object and the state as it
/// stands (read from the item in a drop-down's state pass; enabled and
/// unchecked when asked before the action runs) and sets what it knows.
/// It only answers; changing the menus is the layer's part.
using TStateHandler = THandler<void(TAPIWindow& window, TCommandState& state)>;

/// A command of a window object (TAPIWindow2::AddCommand): its identifier,
/// carried by every menu item, accelerator and control that invokes it, its
/// action, and its state, asked each time a drop-down that holds one of its
/// items opens and before each run of the action. Owned by the window
/// object's command table.
class TCommand {
 public:
  /// A command with the given identifier, action and (possibly empty) state.
  TCommand(UINT id, TWindowHandler action, TStateHandler state)
      : Id(id), Action(std::move(action)), State(std::move(state)) {}

  /// The command identifier: the low 16 bits of WM_COMMAND's wParam.
  UINT Id;
  /// Runs at WM_COMMAND for Id, with the notification code at hand in
  /// HIWORD(message.WParam) (0 from a menu, 1 from an accelerator, the
  /// control's code otherwise) and the control in message.LParam.
  TWindowHandler Action;
  /// Says whether the command is enabled and checked; empty: always
  /// enabled, and its items' marks are left as they are.
  TStateHandler State;
  /// True: the command runs (and its state is asked) only when it is
  /// invoked, from a menu item, a key or a button's click (IsInvocation);
  /// a control's other notifications with the id (a LISTBOX's selection
  /// change) go on to OnCommand as if the id had no command. False, the
  /// default of AddCommand: every WM_COMMAND for the id, the code at hand.
  /// TCommandTable's commands, whose actions cannot see the code, are so.
  bool InvocationsOnly = false;
};

/// Whether a WM_COMMAND invokes its command as the user does: a menu item
/// (code 0, no control), a key (code 1, no control) or a control's
/// BN_CLICKED (code 0 from the control in lParam).
inline bool IsInvocation(const MessageRecord& message) {
  const UINT code = HIWORD(message.WParam);
  return message.LParam == 0 ? code <= 1 : code == BN_CLICKED;
}

}  // namespace MenuDemo
