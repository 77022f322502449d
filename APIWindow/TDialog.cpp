// Dialogs with context. Each thread keeps its open dialogs in a list of
// its own, made at its first and gone with its last: the dialog procedure
// finds a dialog by its window there, never by what a message or the
// window's bytes say, since any process may send the first and write the
// second.
#include <MenuDemo/TDialog.h>

#include <new>
#include <utility>

#include <MenuDemo/Refusal.h>
#include <MenuDemo/StartupValues.h>
#include <MenuDemo/TCommand.h>
#include <MenuDemo/ThreadModeless.h>
#include <MenuDemo/ThreadSlot.h>

namespace MenuDemo {

struct TDialog::Entry {
  UINT key;
  bool command;
  TDialogHandler handler;
  Entry* next;
};

namespace {

// One thread's dialogs: those open, and the one whose window is being
// made now (its WM_INITDIALOG binds it).
struct ThreadDialogs {
  TDialog* open = nullptr;
  TDialog* creating = nullptr;
};
TThreadSlot threadDialogs;

ThreadDialogs* Dialogs() {
  return static_cast<ThreadDialogs*>(threadDialogs.Get());
}

// The messages whose answer the dialog procedure returns itself; the
// others' goes in DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
  return message == WM_INITDIALOG || message == WM_CTLCOLORMSGBOX || message == WM_CTLCOLOREDIT ||
         message == WM_CTLCOLORLISTBOX || message == WM_CTLCOLORBTN || message == WM_CTLCOLORDLG ||
         message == WM_CTLCOLORSCROLLBAR || message == WM_CTLCOLORSTATIC ||
         message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
         message == WM_QUERYDRAGICON;
}

}  // namespace

TDialog::TDialog(const char* templateName) : template_(templateName) {}

TDialog::~TDialog() {
  if (Handle && modeless_) DestroyWindow(Handle);
  // A modal dialog's object goes only after ShowModal returned.
  while (entries_) {
    Entry* const next = entries_->next;
    delete entries_;
    entries_ = next;
  }
}

TDialog::Entry* TDialog::Find(UINT key, bool command) const {
  for (Entry* entry = entries_; entry; entry = entry->next) {
    if (entry->key == key && entry->command == command) return entry;
  }
  return nullptr;
}

bool TDialog::Add(const char* operation, UINT key, bool command, TDialogHandler handler) {
  if (!handler) return Refuse(operation, "the handler is empty", ERROR_INVALID_PARAMETER);
  if (Find(key, command)) {
    return Refuse(operation, "it has a handler already", ERROR_ALREADY_EXISTS);
  }
  entries_ = new Entry{key, command, std::move(handler), entries_};
  return true;
}

bool TDialog::AddHandler(UINT message, TDialogHandler handler) {
  if (message == WM_COMMAND) {
    return Refuse("TDialog::AddHandler", "WM_COMMAND's handlers are commands",
                  ERROR_INVALID_PARAMETER);
  }
  return Add("TDialog::AddHandler", message, false, std::move(handler));
}

bool TDialog::AddCommand(UINT id, TDialogHandler action) {
  return Add("TDialog::AddCommand", id, true, std::move(action));
}

bool TDialog::Begin(const char* operation) {
  if (Handle) return Refuse(operation, "the dialog is open", ERROR_ALREADY_EXISTS);
  ThreadDialogs* dialogs = Dialogs();
  if (!dialogs) {
    dialogs = new (std::nothrow) ThreadDialogs();
    if (!dialogs)
      return Refuse(operation, "no memory for the thread's dialogs", ERROR_NOT_ENOUGH_MEMORY);
    if (!threadDialogs.Set(dialogs)) {
      const DWORD error = GetLastError();
      delete dialogs;
      return Refuse(operation, "the platform has no thread slot left", error);
    }
  }
  if (dialogs->creating) return Refuse(operation, "a dialog is being made", ERROR_BUSY);
  dialogs->creating = this;
  return true;
}

INT_PTR TDialog::ShowModal(HWND owner) {
  constexpr const char* operation = "TDialog::ShowModal";
  if (!Begin(operation)) return -1;
  modeless_ = false;
  SetLastError(0);
  const INT_PTR result = DialogBoxParamA(ModuleInstance(), template_, owner, &Procedure,
                                         reinterpret_cast<LPARAM>(this));
  const DWORD error = GetLastError();
  ThreadDialogs* const dialogs = Dialogs();
  // Never shown: no WM_INITDIALOG took the creation.
  if (dialogs && dialogs->creating == this) {
    dialogs->creating = nullptr;
    Ended();
    Refuse(operation, "the platform made no dialog", error ? error : ERROR_INVALID_PARAMETER);
    return -1;
  }
  return result;
}

HWND TDialog::ShowModeless(HWND owner) {
  constexpr const char* operation = "TDialog::ShowModeless";
  if (!Begin(operation)) return nullptr;
  modeless_ = true;
  SetLastError(0);
  const HWND window = CreateDialogParamA(ModuleInstance(), template_, owner, &Procedure,
                                         reinterpret_cast<LPARAM>(this));
  const DWORD error = GetLastError();
  ThreadDialogs* const dialogs = Dialogs();
  if (dialogs && dialogs->creating == this) {
    dialogs->creating = nullptr;
    if (window) DestroyWindow(window);
    modeless_ = false;
    Ended();
    Refuse(operation, "the platform made no dialog", error ? error : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Its WM_INITDIALOG may have ended it already.
  if (!window || Handle != window) return nullptr;
  if (!AddThreadModeless(window)) {
    const DWORD refused = GetLastError();
    DestroyWindow(window);
    SetLastError(refused);
    return nullptr;
  }
  ShowWindow(window, SW_SHOW);
  return window;
}

bool TDialog::End(INT_PTR result) {
  if (!Handle) return false;
  result_ = result;
  if (modeless_) return DestroyWindow(Handle) != FALSE;
  return EndDialog(Handle, result) != FALSE;
}

// Out of the thread's list, and the list gone with its last dialog.
void TDialog::Ended() {
  ThreadDialogs* const dialogs = Dialogs();
  if (!dialogs) return;
  for (TDialog** link = &dialogs->open; *link; link = &(*link)->next_) {
    if (*link == this) {
      *link = next_;
      break;
    }
  }
  next_ = nullptr;
  if (modeless_ && Handle) RemoveThreadModeless(Handle);
  Handle = nullptr;
  modeless_ = false;
  if (!dialogs->open && !dialogs->creating) {
    threadDialogs.Set(nullptr);
    delete dialogs;
  }
}

INT_PTR CALLBACK TDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ThreadDialogs* const dialogs = Dialogs();
  if (!dialogs) return FALSE;
  TDialog* dialog = nullptr;
  for (TDialog* open = dialogs->open; open; open = open->next_) {
    if (open->Handle == window) dialog = open;
  }
  if (!dialog && message == WM_INITDIALOG && dialogs->creating &&
      InSendMessageEx(nullptr) == ISMEX_NOSEND &&
      reinterpret_cast<TDialog*>(lParam) == dialogs->creating) {
    // The dialog being made on this thread, named by the system's own
    // message; lParam is compared, never followed.
    dialog = dialogs->creating;
    dialogs->creating = nullptr;
    dialog->Handle = window;
    dialog->next_ = dialogs->open;
    dialogs->open = dialog;
  }
  if (!dialog) return FALSE;
  return dialog->Answer(window, message, wParam, lParam);
}

INT_PTR TDialog::Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageRecord record{message, wParam, lParam, 0};
  // A forged end ends nothing.
  const bool ends = message == WM_DESTROY && WindowEnds(window, message);
  if (message == WM_DESTROY && !ends) return TRUE;
  Entry* entry = nullptr;
  if (message == WM_COMMAND) {
    if (IsInvocation(record)) entry = Find(LOWORD(wParam), true);
  } else {
    entry = Find(message, false);
  }
  bool answered = false;
  if (entry) {
    // The handler may end the dialog, remove nothing else: the entry lives
    // as long as the object.
    answered = entry->handler(*this, record);
  }
  if (ends) {
    Ended();
    return TRUE;
  }
  if (!answered && message == WM_COMMAND && IsInvocation(record) &&
      (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    End(LOWORD(wParam));
    return TRUE;
  }
  if (!answered) return message == WM_INITDIALOG ? TRUE : FALSE;
  if (AnswersDirectly(message)) return record.Result;
  SetWindowLongPtrA(window, DWLP_MSGRESULT, record.Result);
  return TRUE;
}

}  // namespace MenuDemo
