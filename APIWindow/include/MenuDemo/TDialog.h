/// \file
/// Dialogs from templates in the program's resources, modal and modeless,
/// whose handlers carry context as a window object's do.
#pragma once

#include <MenuDemo/Platform.h>

#include <MenuDemo/MessageRecord.h>
#include <MenuDemo/THandler.h>

namespace MenuDemo {

class TDialog;

/// A dialog's handler with context, for a message (TDialog::AddHandler) or
/// a control's command (TDialog::AddCommand): it gets the dialog and the
/// message, may carry state of its own (a lambda with captures, an object
/// and a member function), and answers true when it answered the message,
/// with message.Result as the answer. False leaves the message to the
/// dialog's default procedure. It runs on the dialog's thread.
using TDialogHandler = THandler<bool(TDialog& dialog, MessageRecord& message)>;

/// A dialog made from a template of the program's resource script
/// (DIALOG or DIALOGEX, found by name in the program's module), shown
/// modal (ShowModal) or modeless (ShowModeless), as often as wanted, one
/// window at a time. The object is the program's, on a stack for a modal
/// one or beside what it edits for a modeless one: the dialog window never
/// deletes it, and deleting it destroys its modeless window if that is
/// open. Used on one thread at a time: the one that shows it.
///
/// A modeless dialog is registered with every loop of its thread by
/// itself (AddThreadModeless), so that Tab, Enter, Esc and mnemonics work
/// in it with no call of the program's, and taken out as it ends. IDOK
/// and IDCANCEL (its OK and Cancel buttons, Enter, Esc and the close box)
/// end the dialog with their id, unless a command of that id answers
/// them.
class TDialog {
 public:
  /// A dialog of the template `templateName` (a name, or MAKEINTRESOURCEA
  /// of a number) in the program's module. Keeps the pointer: a name is
  /// the program's constant text.
  explicit TDialog(const char* templateName);
  /// Destroys its modeless window, if open, and releases the handlers.
  ~TDialog();
  TDialog(const TDialog&) = delete;
  TDialog& operator=(const TDialog&) = delete;

  /// Registers a handler with context for the message number (WM_INITDIALOG
  /// to fill the controls, WM_DESTROY for the dialog's end). Refused (false,
  /// nothing added, one line of debug output, Refuse) with the last error
  /// ERROR_INVALID_PARAMETER for an empty handler and WM_COMMAND (whose
  /// handlers are commands: AddCommand), and ERROR_ALREADY_EXISTS for a
  /// message that has one already.
  bool AddHandler(UINT message, TDialogHandler handler);
  /// Registers a command for the control or item id: it runs when the
  /// control is clicked or the id invoked (IsInvocation: a button's
  /// BN_CLICKED, Enter's IDOK, Esc's IDCANCEL), not at the control's other
  /// notifications, which go to the default procedure. Refused as AddHandler refuses: an
  /// empty action (ERROR_INVALID_PARAMETER) and an id that has one
  /// (ERROR_ALREADY_EXISTS).
  bool AddCommand(UINT id, TDialogHandler action);

  /// Shows the dialog modal to `owner` (null for none) and returns once it
  /// ends, with the result End gave (IDOK or IDCANCEL by default). -1 when
  /// it could not be shown: refused (one line of debug output, Refuse) with
  /// ERROR_ALREADY_EXISTS while the dialog is open, or the platform's
  /// error (a template that is not there: ERROR_RESOURCE_NAME_NOT_FOUND).
  INT_PTR ShowModal(HWND owner);
  /// Shows the dialog modeless, owned by `owner` (null for none), and
  /// returns its window, registered with the thread's loops; null when it
  /// could not be, refused as ShowModal refuses, and when it cannot be
  /// registered (AddThreadModeless's error; the window is then destroyed).
  HWND ShowModeless(HWND owner);
  /// Ends the dialog with `result`: a modal one returns it from ShowModal,
  /// a modeless one is destroyed. False when it is not open.
  bool End(INT_PTR result);
  /// The result the dialog last ended with; 0 before its first end.
  INT_PTR Result() const { return result_; }
  /// Whether the dialog is modeless and open.
  bool IsModeless() const { return modeless_; }

  /// The dialog's window while it is open (from WM_INITDIALOG to its end);
  /// null otherwise.
  HWND Handle = nullptr;

 private:
  struct Entry;
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool Begin(const char* operation);
  INT_PTR Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Ended();
  Entry* Find(UINT key, bool command) const;
  bool Add(const char* operation, UINT key, bool command, TDialogHandler handler);

  const char* template_;
  Entry* entries_ = nullptr;  // owned, a list; few handlers
  INT_PTR result_ = 0;
  bool modeless_ = false;
  TDialog* next_ = nullptr;  // the thread's next open dialog
};

}  // namespace MenuDemo
