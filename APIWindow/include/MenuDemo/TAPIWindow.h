/// \file
/// Window objects, the root class. APIWindow builds on UtilClass (TObject,
/// TIntegerList), UtilFunc, and menus for a window's context menu.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstddef>
#include <string_view>

#include <MenuDemo/CreateParams.h>
#include <MenuDemo/TObject.h>
#include <MenuDemo/TText.h>

namespace MenuDemo {

struct WindowCreation;

/// A window object: a heap object that describes a window class and its
/// creation, creates the window and receives its messages.
///
/// Ownership: always create one with new of its own class (new
/// TSDIMainWindow(...), new MyWindow(...)), never on a stack, in static
/// storage or as a member of another object: CreateAndShow refuses those,
/// since the window deletes its object. A derived class that defines its
/// own operator new, or puts another class with virtual functions before
/// this one among its bases, is refused too. Until CreateAndShow binds it to its
/// window the object is its creator's, and after a false CreateAndShow too; once bound (Handle
/// set), the window owns it and deletes it at its WM_DESTROY (or WM_NCDESTROY), after OnDestroy has
/// run, so the program never deletes a bound object and never touches it after its window is gone.
/// Handlers run on the window's thread, the UI thread.
///
/// Answers: the event slots and handler tables answer through the Result of
/// the record they get. A Result of 0 means "not answered" and lets
/// DefWindowProcA run for the message, so a WM_CLOSE handler cannot keep
/// the window by leaving 0 (DefWindowProcA destroys it); it sets Result to
/// 1 instead.
class TAPIWindow : public TObject {
 public:
  /// An unbound object for a window with the given parent (null for a
  /// top-level window) whose class name and caption are title. Keeps its
  /// own copy of title; any text the caller has will do.
  TAPIWindow(HWND parent, std::string_view title);
  /// Unbinds Handle ("OBJECT" and the object slot); the window itself stays.
  /// Run by the window at its end; a program deletes only an object that
  /// was never bound. Deleted on another thread than its window's, a bound
  /// object cannot be unbound: the binding stays, with one line of debug
  /// output and the last error ERROR_WINDOW_OF_OTHER_THREAD (Refuse).
  ~TAPIWindow() override;

  TAPIWindow(const TAPIWindow&) = delete;
  TAPIWindow& operator=(const TAPIWindow&) = delete;

  /// Window objects are allocated here, marked as made by new of their own
  /// class: the only objects CreateAndShow takes.
  static void* operator new(std::size_t size);
  /// Frees what this class's operator new allocated.
  static void operator delete(void* object) noexcept;

  /// Describes the window class: ObjectWndProc, the object slot, the arrow
  /// cursor, the system window colour (COLOR_WINDOW) as the class brush,
  /// which no window object paints with (WM_ERASEBKGND paints BackColor),
  /// and the class name (ClassName); then OnClassRecord may change the
  /// record.
  virtual void FillClassRecord(WNDCLASSA& record);
  /// The window class's name for Title. Title itself, cut to the
  /// platform's 255 characters (never inside a UTF-8 character), unless a
  /// class of that name with another window procedure exists for the
  /// module: a system class (Edit, Button, Static, ListBox, ComboBox,
  /// ScrollBar, the dialog class #32770, the menu class #32768, MDIClient
  /// ...) or one the program registered. Registering such a name would take
  /// that class over for the whole module, so the name is then "MenuDemo:"
  /// followed by Title, cut the same way. The caption is Title in every
  /// case. Valid until Title changes or the next call.
  const char* ClassName();

  /// Describes the window: ClassName as class name, Title as caption, visible and
  /// overlapped, 300 by 200 at 96 DPI scaled to the parent's DPI, this
  /// object as the creation parameter; then OnCreateParams may change it.
  virtual void FillCreateParams(CreateParams& record);
  /// Registers the class, creates the window, shows and updates it. True
  /// when the window exists afterwards, bound to this object, which from
  /// then on belongs to the window. False, whatever failed, means one thing:
  /// no window is left bound to the object and the object is still the
  /// caller's, to use again or delete. That holds when the class cannot be
  /// registered, CreateWindowExA fails before or after WM_NCCREATE, OnCreate
  /// stores -1, a handler destroys the window before this call returns (the
  /// object then got its WM_DESTROY, but was not deleted), and when the
  /// object is bound already or is being created already (the last error is
  /// then ERROR_ALREADY_EXISTS), when it was not made by new of its own
  /// class, where the window could not delete it: on a stack, in static
  /// storage, as a member of another object (ERROR_INVALID_ADDRESS), when
  /// the class record, as OnClassRecord left it, names a class of another
  /// window procedure (ERROR_CLASS_ALREADY_EXISTS), and on another thread
  /// than the one where the object is being created or is bound
  /// (ERROR_WINDOW_OF_OTHER_THREAD; the object is left to that thread),
  /// and when the platform gives the thread no slot for its windows
  /// (TlsAlloc or TlsSetValue failed; the last error is the platform's).
  /// Each of these refusals also writes one line naming its rule on the
  /// debug output (Refuse).
  virtual bool CreateAndShow();

  /// The one frame of every window class: copies the message, lets
  /// AnswerMessage work on the copy and writes back only its Result.
  void HandleMessage(MessageRecord& message) override;

  /// Whether this class answers the message number itself, whatever its
  /// slots hold: such a message never reaches a handler table. Each class
  /// that answers a message of its own adds it here. TAPIWindow answers
  /// WM_CREATE, WM_DESTROY, WM_ERASEBKGND and WM_COMMAND.
  virtual bool AnswersItself(UINT message) const;

  /// The window. Null until ObjectWndProc binds the object at the
  /// WM_NCCREATE of its own CreateAndShow. From then on the window owns the
  /// object: its WM_DESTROY destroys it. The layer finds the object by the
  /// window it bound, so writing this field binds nothing.
  HWND Handle = nullptr;
  HWND Parent;         ///< not owned
  TText Title;         ///< owned; class name and caption
  COLORREF BackColor;  ///< face colour taken at construction
  /// Changes the class record last, or null.
  void (*OnClassRecord)(WNDCLASSA& record) = nullptr;
  /// Changes the creation arguments last, or null.
  void (*OnCreateParams)(CreateParams& record) = nullptr;
  /// Runs at WM_CREATE; a Result of -1 aborts the creation: CreateAndShow
  /// returns false and the object stays its caller's.
  MessageCallback OnCreate = nullptr;
  /// Runs at WM_DESTROY, the last the object sees: the window then deletes
  /// it. Where a program ends its message loop (PostQuitMessage).
  MessageCallback OnDestroy = nullptr;
  /// Runs at WM_COMMAND (menu items, accelerators, control notifications).
  MessageCallback OnCommand = nullptr;

 protected:
  /// Offers the copy to the rules of this class; a derived class answers its
  /// own messages and hands the rest to its base class's step. True when a
  /// rule selected the message number. Here: WM_CREATE, WM_DESTROY,
  /// WM_ERASEBKGND and WM_COMMAND, which every window class answers alike.
  virtual bool AnswerMessage(MessageRecord& copy);

 private:
  friend class WindowBinding;
  // The CreateAndShow running for this object, a record on that call's own
  // stack; null outside it.
  WindowCreation* creation_ = nullptr;
  // Set when its window's end reaches the object: nested end messages then
  // leave it alone, and the level that began the end deletes it once.
  bool ending_ = false;
  // Set when a context handler answered the message under way with 0, which
  // the window procedure then returns instead of passing the message on.
  bool answeredZero_ = false;
  // The window the layer bound the object to, its key in the layer's index;
  // null while unbound.
  HWND bound_ = nullptr;
  // The last class name that ClassName gave, which records point at, when
  // it is not Title; empty otherwise.
  TText className_;
  // The thread whose CreateAndShow took the object, for as long as it is
  // being created or bound; 0 while it is its caller's.
  volatile LONG thread_ = 0;
};

}  // namespace MenuDemo
