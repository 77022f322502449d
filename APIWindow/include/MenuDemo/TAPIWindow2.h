/// \file
/// A window object with a handler table.
#pragma once

#include <MenuDemo/ContextMenuPoint.h>
#include <MenuDemo/TAPIWindow.h>
#include <MenuDemo/TCommand.h>
#include <MenuDemo/TIntegerList.h>
#include <MenuDemo/TWindowHandler.h>
#include <MenuDemo/TWindowIndex.h>

namespace MenuDemo {

class TAPopupMenu;

/// A window object with a table mapping further message numbers to handler
/// procedures. A handler answers through the record's Result; 0 lets
/// DefWindowProcA run (see TAPIWindow). Beside that table it holds handlers
/// with context (AddContextHandler), which answer explicitly and may answer
/// 0, and commands by identifier (AddCommand) with their state, asked when
/// a drop-down opens (WM_INITMENUPOPUP). Heap only, owned by its window once
/// bound, as every window object.
class TAPIWindow2 : public TAPIWindow {
 public:
  /// An unbound object with an empty table; see TAPIWindow's constructor.
  TAPIWindow2(HWND parent, std::string_view title);
  /// Releases the table.
  ~TAPIWindow2() override;

  /// Appends an entry. Refused (false, nothing added, one line naming its
  /// rule on the debug output, Refuse): a null handler, and a message that
  /// the class answers itself (AnswersItself: WM_CREATE, WM_DESTROY,
  /// WM_ERASEBKGND, WM_COMMAND here), whose entry would never run (last
  /// error ERROR_INVALID_PARAMETER); a message that has a handler with
  /// context (AddContextHandler), which answers it first, so that this
  /// entry would never run either (ERROR_ALREADY_EXISTS). A message has
  /// plain entries or a handler with context, never both. The first entry
  /// for a message number is the one that runs.
  bool AddHandler(UINT message, MessageCallback handler);
  /// Removes the first entry for the message number; false if there is none.
  bool RemoveHandler(UINT message);

  /// Registers a handler with context for the message number: it gets this
  /// object and the message and answers explicitly (TWindowHandler). Looked
  /// up by number in constant time. WM_DESTROY may have one, though the
  /// class answers it itself: the window's end with its context, which
  /// runs once, before OnDestroy, while Handle still names the window
  /// and its children live; its answer is ignored, and it can add no
  /// handler or command (the end has begun). Refused (false, the tables unchanged,
  /// one line of debug output naming the reason, Refuse) with the last
  /// error ERROR_INVALID_PARAMETER for an empty handler and a message that
  /// the class answers itself (AnswersItself) other than WM_DESTROY,
  /// ERROR_ALREADY_EXISTS for a
  /// message that has a handler already, plain or with context,
  /// ERROR_WINDOW_OF_OTHER_THREAD for an object that another thread is
  /// creating or has bound, and ERROR_INVALID_WINDOW_HANDLE for a window
  /// whose end has begun. Storing it may allocate; delivering a message to
  /// it does not.
  bool AddContextHandler(UINT message, TWindowHandler handler);
  /// Removes the handler with context for the message number; false if
  /// there is none. A handler may remove itself while it runs.
  bool RemoveContextHandler(UINT message);

  /// Registers a command: at WM_COMMAND for id (menu items, accelerators and
  /// control notifications alike, found by id in constant time, unless the
  /// command takes invocations only: TCommand::InvocationsOnly) its action
  /// runs, ahead of OnCommand, which gets the message when the action
  /// answers false or the id has no command. With a state handler, the
  /// state is asked before each run (a disabled command does not run,
  /// whoever sends the message) and whenever a drop-down holding the id
  /// opens, which then shows it greyed or checked as the handler says.
  /// Refused (false, the table unchanged, one line of debug output,
  /// Refuse) with the last error ERROR_INVALID_PARAMETER for an empty
  /// action and an id in the layer's own range (IsLayerId),
  /// ERROR_ALREADY_EXISTS for an id that has a command already,
  /// ERROR_WINDOW_OF_OTHER_THREAD for an object that another thread is
  /// creating or has bound (its commands are run and read there), and
  /// ERROR_INVALID_WINDOW_HANDLE for a window whose end has begun.
  bool AddCommand(UINT id, TWindowHandler action, TStateHandler state = TStateHandler());
  /// Removes the command; false if there is none. A command may remove
  /// itself while its action runs.
  bool RemoveCommand(UINT id);
  /// The command registered for id, or null; the table keeps it.
  TCommand* FindCommand(UINT id) const;
  /// Asks the command's state handler: true, with state filled, when id has
  /// a command; without a state handler the command is enabled and state's
  /// Checked is left as given.
  bool AskState(UINT id, TCommandState& state);

  /// Makes menu the window's context menu: its WM_CONTEXTMENU, its own and
  /// those its children pass up, shows menu (TAPopupMenu::ShowAt) at
  /// ContextMenuPoint, for a right-click in the client area and for the
  /// keyboard's context menu key, and the command chosen reaches the
  /// window's command handlers. A WM_CONTEXTMENU that names a window
  /// neither this one nor inside it, that comes sent from another thread,
  /// or whose point lies outside the client area (the caption's system
  /// menu) shows nothing and goes on to the handlers and the default
  /// procedure. Null takes the context menu away; a program that deletes
  /// the menu object before the window's end takes it away first. Refused
  /// (false, nothing changed, one line of debug output, Refuse) with the
  /// last error ERROR_INVALID_PARAMETER for a menu that is not a drop-down
  /// of this window (NewPopupMenu(Handle)) and one in a bar or another
  /// drop-down, and as AddCommand for another thread's object and a window
  /// whose end has begun.
  bool SetContextMenu(TAPopupMenu* menu);
  /// Makes the child control show this window's context menu instead of
  /// its own (an EDIT's Undo/Cut/Copy/Paste): a route ahead of the
  /// control's procedure (TRouteHandler) passes its WM_CONTEXTMENU up to
  /// this window, as a control without a menu of its own does. The route
  /// goes with the control. Refused (false, one line of debug output,
  /// Refuse) with the last error ERROR_INVALID_WINDOW_HANDLE for a handle
  /// that is not a window inside this one, ERROR_WINDOW_OF_OTHER_THREAD for
  /// a control of another thread, ERROR_ALREADY_EXISTS for a control whose
  /// WM_CONTEXTMENU is routed ahead already, and as AddCommand for another
  /// thread's object and a window whose end has begun; otherwise as
  /// TRouteHandler::Ahead.
  bool TakeContextMenuOf(HWND control);
  /// Makes `point` the program's say in where the context menu opens for
  /// the keyboard (Shift+F10, the menu key): it is asked with the focused
  /// window, this one or a control inside it, and its point in that
  /// window's client area is where the menu opens (SelectedRowPoint puts
  /// it under a LISTBOX's selected row); where it answers false the menu
  /// opens where ContextMenuPoint puts it, as without one. The mouse's
  /// point is never asked about. Empty takes it away. Refused as
  /// AddCommand refuses another thread's object and a window whose end has
  /// begun (false, nothing changed, one line of debug output, Refuse).
  bool SetContextMenuPoint(TMenuPoint point);

  /// For a window that can hold something unsaved (a document, a form):
  /// makes mayEnd the window's answer when the session ends (a log-off, a
  /// shutdown, a restart for an update: WM_QUERYENDSESSION). It asks as the
  /// window's WM_CLOSE does (save, let the work go, or keep it) and answers
  /// true when the window may end. The answer is the session's: false keeps
  /// the session going, and the window with its work. Without it the
  /// default procedure lets the session end, and the work goes unasked. A
  /// WM_QUERYENDSESSION that comes while the window's question is open
  /// (any process can send one) is answered FALSE without asking again.
  /// Refused as AddContextHandler refuses, with one line of debug output:
  /// an empty question, a window whose WM_QUERYENDSESSION has a handler
  /// already, and a window whose end has begun.
  bool AskBeforeSessionEnds(TEndQuestion mayEnd);

  TIntegerList* HandlerIds;    ///< owned: message numbers
  TIntegerList* HandlerProcs;  ///< owned: the MessageCallback at the same index
  /// Number of entries; the table is consulted only while it is above 0.
  std::int32_t HandlerCount = 0;

 protected:
  /// Commands first at WM_COMMAND, then the base class's messages; the state
  /// pass at WM_INITMENUPOPUP; any other message goes to the handler with
  /// context for it, else to the table. True when the base took it or a
  /// handler or the table holds an entry for it.
  bool AnswerMessage(MessageRecord& copy) override;

 private:
  bool RunCommand(MessageRecord& copy);
  bool RunContextHandler(TWindowHandler& handler, MessageRecord& copy);
  static bool ShowContextMenu(TAPIWindow2& window, MessageRecord& copy);
  // Asks each command of the drop-down's items for its state; false when a
  // state handler ended the window.
  bool PassState(HMENU menu);
  bool CanAdd(const char* operation);
  // The part of AnswerMessage and of the destructor that context handlers
  // and commands need, reached only through extras_.
  enum class ExtrasStep { BeforeBase, AtEnd, AfterBase, Release };
  static bool Extras(TAPIWindow2& window, MessageRecord* copy, ExtrasStep step);

  // Message number -> its TWindowHandler, and command id -> its TCommand,
  // each owned by the index entry that names it; the keys are listed too,
  // for the destructor, in lists made at the first entry (owned), so that
  // a window without such handlers takes no block for them.
  TWindowIndex contextHandlers_;
  TWindowIndex commands_;
  TIntegerList* contextKeys_ = nullptr;
  TIntegerList* commandKeys_ = nullptr;
  std::int32_t stateHandlers_ = 0;  // commands with a state handler
  // Extras, set by the first AddContextHandler or AddCommand; null until
  // then. Called through this pointer only, so that a program that adds
  // neither links none of that code.
  bool (*extras_)(TAPIWindow2& window, MessageRecord* copy, ExtrasStep step) = nullptr;
  // Not owned: a drop-down of this window, which the Dispatcher deletes at
  // the window's end like every drop-down; null while there is none.
  TAPopupMenu* contextMenu_ = nullptr;
  // The program's point for the keyboard's context menu; empty for none.
  TMenuPoint menuPoint_;
  // ShowContextMenu, set by the first SetContextMenu: a program that sets
  // no context menu links none of that code.
  bool (*showContextMenu_)(TAPIWindow2& window, MessageRecord& copy) = nullptr;
};

}  // namespace MenuDemo
