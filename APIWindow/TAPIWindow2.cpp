#include <MenuDemo/TAPIWindow2.h>

#include <utility>

#include <MenuDemo/ContextMenuPoint.h>
#include <MenuDemo/LayerIds.h>
#include <MenuDemo/MenuItems.h>
#include <MenuDemo/ObjectStorage.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/TAPopupMenu.h>
#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TRouteHandler.h>

#include "WindowBinding.h"

namespace MenuDemo {

namespace {
constexpr std::int32_t TableSlots = 16;
constexpr std::int32_t KeySlots = 16;
// Items a state pass reads at most: a drop-down from elsewhere may claim
// any count.
constexpr int StatePassItems = 4096;

// Message numbers and command ids are keys of the indexes, as window
// handles are: any pointer-sized value is one.
HWND Key(UINT number) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(number));
}

template <typename T>
T* Entry(const TWindowIndex& index, UINT number) {
  return reinterpret_cast<T*>(index.Find(Key(number)));
}

// Whether the window still names the object: a handler may have ended it.
bool StillBound(HWND window, const TAPIWindow* object) {
  return WindowBinding::Find(window) == object;
}
}  // namespace
// Message numbers go into the lists by explicit conversion: all of them
// are below 0x10000, so they keep their value in a pointer-sized element.

TAPIWindow2::TAPIWindow2(HWND parent, std::string_view title)
    : TAPIWindow(parent, title),
      HandlerIds(new TIntegerList(TableSlots, TableSlots)),
      HandlerProcs(new TIntegerList(TableSlots, TableSlots)) {}

TAPIWindow2::~TAPIWindow2() {
  delete HandlerIds;
  delete HandlerProcs;
  // A handler running now (one that destroyed this window) keeps its own
  // callable until it returns; the entries themselves go here.
  if (contextKeys_) {
    for (std::int32_t at = 0; at < contextKeys_->Count(); ++at) {
      delete Entry<TWindowHandler>(contextHandlers_, static_cast<UINT>(contextKeys_->Get(at)));
    }
    delete contextKeys_;
  }
  if (commandKeys_) {
    for (std::int32_t at = 0; at < commandKeys_->Count(); ++at) {
      delete Entry<TCommand>(commands_, static_cast<UINT>(commandKeys_->Get(at)));
    }
    delete commandKeys_;
  }
}

bool TAPIWindow2::AddHandler(UINT message, MessageCallback handler) {
  if (!handler) {
    ReportRefusal("AddHandler: a null handler", ERROR_INVALID_PARAMETER);
    return false;
  }
  // Its entry would never run.
  if (AnswersItself(message)) {
    ReportRefusal("AddHandler: a message the window class answers itself", ERROR_INVALID_PARAMETER);
    return false;
  }
  HandlerIds->Add(static_cast<TIntegerList::Element>(message));
  HandlerProcs->Add(reinterpret_cast<TIntegerList::Element>(handler));
  HandlerCount = HandlerIds->Count();
  return true;
}

bool TAPIWindow2::RemoveHandler(UINT message) {
  const std::int32_t index = HandlerIds->IndexOf(static_cast<TIntegerList::Element>(message));
  if (index == -1) return false;
  HandlerIds->Delete(index);
  HandlerProcs->Delete(index);
  HandlerCount = HandlerIds->Count();
  return true;
}

bool TAPIWindow2::CanAdd(const char* operation) {
  // Its end under way, the object is about to go, and with it the table.
  if (WindowBinding::Ending(*this)) return Refuse(operation, "the window has ended");
  return true;
}

bool TAPIWindow2::AddContextHandler(UINT message, TWindowHandler handler) {
  constexpr const char* operation = "AddContextHandler";
  if (!handler) return Refuse(operation, "the handler is empty");
  if (AnswersItself(message)) return Refuse(operation, "the class answers the message itself");
  if (!CanAdd(operation)) return false;
  if (contextHandlers_.Contains(Key(message)) ||
      HandlerIds->IndexOf(static_cast<TIntegerList::Element>(message)) != -1) {
    return Refuse(operation, "the message has a handler already");
  }
  auto* entry = new TWindowHandler(std::move(handler));
  contextHandlers_.Set(Key(message), reinterpret_cast<TWindowIndex::Element>(entry));
  if (!contextKeys_) contextKeys_ = new TIntegerList(KeySlots, KeySlots);
  contextKeys_->Add(static_cast<TIntegerList::Element>(message));
  return true;
}

bool TAPIWindow2::RemoveContextHandler(UINT message) {
  auto* entry = Entry<TWindowHandler>(contextHandlers_, message);
  if (!entry) return false;
  contextHandlers_.Erase(Key(message));
  contextKeys_->Delete(contextKeys_->IndexOf(static_cast<TIntegerList::Element>(message)));
  delete entry;  // a call of it under way keeps its callable
  return true;
}

bool TAPIWindow2::AddCommand(UINT id, TWindowHandler action, TStateHandler state) {
  constexpr const char* operation = "AddCommand";
  if (!action) return Refuse(operation, "the action is empty");
  if (IsLayerId(id)) return Refuse(operation, "the identifier lies in the layer's own range");
  if (!CanAdd(operation)) return false;
  if (commands_.Contains(Key(id))) return Refuse(operation, "the identifier has a command already");
  if (state) ++stateHandlers_;
  auto* command = new TCommand(id, std::move(action), std::move(state));
  commands_.Set(Key(id), reinterpret_cast<TWindowIndex::Element>(command));
  if (!commandKeys_) commandKeys_ = new TIntegerList(KeySlots, KeySlots);
  commandKeys_->Add(static_cast<TIntegerList::Element>(id));
  return true;
}

bool TAPIWindow2::RemoveCommand(UINT id) {
  TCommand* const command = FindCommand(id);
  if (!command) return false;
  commands_.Erase(Key(id));
  commandKeys_->Delete(commandKeys_->IndexOf(static_cast<TIntegerList::Element>(id)));
  if (command->State) --stateHandlers_;
  delete command;  // a call of its action or state under way keeps its callable
  return true;
}

TCommand* TAPIWindow2::FindCommand(UINT id) const {
  return Entry<TCommand>(commands_, id);
}

bool TAPIWindow2::AskState(UINT id, TCommandState& state) {
  TCommand* const command = FindCommand(id);
  if (!command) return false;
  if (command->State) {
    command->State(*this, state);
  } else {
    state.Enabled = true;
  }
  return true;
}

bool TAPIWindow2::SetContextMenu(TAPopupMenu* menu) {
  constexpr const char* operation = "SetContextMenu";
  if (!CanAdd(operation)) return false;
  if (menu) {
    // Another window's drop-down goes at that window's end, and this one
    // would be left pointing at it.
    if (!Handle || menu->Window != Handle) {
      return Refuse(operation, "the menu is not a drop-down of this window");
    }
    if (menu->HostMenu) return Refuse(operation, "the menu is in a bar or another drop-down");
  }
  contextMenu_ = menu;
  return true;
}

bool TAPIWindow2::TakeContextMenuOf(HWND control) {
  constexpr const char* operation = "TakeContextMenuOf";
  if (!CanAdd(operation)) return false;
  if (!Handle || !control || !IsChild(Handle, control) ||
      GetWindowThreadProcessId(control, nullptr) != GetCurrentThreadId()) {
    return Refuse(operation, "not a window of this thread inside this one");
  }
  if (Dispatcher && Dispatcher->RoutesOf(control, WM_CONTEXTMENU, nullptr, 0, true) != 0) {
    return Refuse(operation, "the control's WM_CONTEXTMENU is routed ahead already");
  }
  // The window by its handle, not this object: the route lives as long as
  // the control, which may outlast the object by a few messages.
  const HWND owner = Handle;
  return TRouteHandler::Ahead(control, WM_CONTEXTMENU, [owner](HWND, MessageRecord& message) {
           if (!IsWindow(owner)) return false;
           message.Result = SendMessageA(owner, WM_CONTEXTMENU, message.WParam, message.LParam);
           return true;
         }) != nullptr;
}

bool TAPIWindow2::ShowContextMenu(MessageRecord& copy) {
  // A program may have deleted its drop-down before the window's end.
  if (!Dispatcher || !Dispatcher->IsRegistered(contextMenu_)) return false;
  // The system sends it on the window's own thread; the window it names is
  // where the click was, this one or one inside it.
  if (InSendMessageEx(nullptr) & ISMEX_SEND) return false;
  const auto target = reinterpret_cast<HWND>(copy.WParam);
  if (target != Handle && !IsChild(Handle, target)) return false;
  POINT screen{};
  if (!ContextMenuPoint(Handle, copy.LParam, screen)) return false;
  // A click outside the client area (the caption) is the default
  // procedure's, which shows the system menu.
  POINT client = screen;
  RECT area{};
  if (!ScreenToClient(Handle, &client) || !GetClientRect(Handle, &area) ||
      !PtInRect(&area, client)) {
    return false;
  }
  const HWND window = Handle;
  contextMenu_->ShowAt(window, screen);
  // The command chosen may have ended the window and this object.
  copy.Result = 0;
  if (StillBound(window, this)) WindowBinding::AnswerZero(*this);
  return true;
}

bool TAPIWindow2::RunContextHandler(TWindowHandler& handler, MessageRecord& copy) {
  const HWND window = Handle;
  if (!handler(*this, copy)) {
    // Not answered: the message goes on as if no handler were there.
    copy.Result = 0;
    return true;
  }
  // A nonzero answer speaks for itself; 0 is told to the window procedure,
  // while the window still names this object.
  if (copy.Result == 0 && StillBound(window, this)) WindowBinding::AnswerZero(*this);
  return true;
}

bool TAPIWindow2::RunCommand(MessageRecord& copy) {
  TCommand* const command = FindCommand(LOWORD(copy.WParam));
  if (!command) return false;
  const HWND window = Handle;
  if (command->State) {
    TCommandState state{true, false};
    command->State(*this, state);
    if (!StillBound(window, this)) return true;
    // A disabled command does nothing, whoever sent the message; answered,
    // so that OnCommand does not run it either.
    if (!state.Enabled) {
      copy.Result = 0;
      return true;
    }
    // The state handler may have removed the command.
    if (FindCommand(LOWORD(copy.WParam)) != command) return false;
  }
  copy.Result = 0;
  if (command->Action(*this, copy)) return true;
  // Not answered: OnCommand gets it, if this object is still there.
  copy.Result = 0;
  return !StillBound(window, this);
}

bool TAPIWindow2::PassState(HMENU menu) {
  const HWND window = Handle;
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count && position < StatePassItems; ++position) {
    MENUITEMINFOA item{};
    item.cbSize = ShortMenuItemInfoSize;
    item.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE;
    if (!GetMenuItemInfoA(menu, position, TRUE, &item) || (item.fType & MFT_SEPARATOR)) continue;
    TCommand* const command = FindCommand(item.wID);
    if (!command || !command->State) continue;
    TCommandState state{(item.fState & MFS_DISABLED) == 0, (item.fState & MFS_CHECKED) != 0};
    command->State(*this, state);
    if (!StillBound(window, this)) return false;
    const UINT kept = item.fState & ~static_cast<UINT>(MFS_DISABLED | MFS_CHECKED);
    const UINT wanted = kept | (state.Enabled ? 0u : static_cast<UINT>(MFS_DISABLED)) |
                        (state.Checked ? MFS_CHECKED : 0u);
    if (wanted == item.fState) continue;
    MENUITEMINFOA change{};
    change.cbSize = ShortMenuItemInfoSize;
    change.fMask = MIIM_STATE;
    change.fState = wanted;
    SetMenuItemInfoA(menu, position, TRUE, &change);
  }
  return true;
}

bool TAPIWindow2::AnswerMessage(MessageRecord& copy) {
  if (copy.Msg == WM_COMMAND && commands_.Count() != 0 && RunCommand(copy)) return true;
  if (TAPIWindow::AnswerMessage(copy)) return true;
  if (copy.Msg == WM_CONTEXTMENU && contextMenu_ && ShowContextMenu(copy)) return true;
  // The drop-down's items show their commands' state before it opens; the
  // message then goes on to the handlers, as any other.
  if (copy.Msg == WM_INITMENUPOPUP && stateHandlers_ != 0 &&
      !PassState(reinterpret_cast<HMENU>(copy.WParam))) {
    return true;
  }
  if (contextHandlers_.Count() != 0) {
    if (auto* handler = Entry<TWindowHandler>(contextHandlers_, copy.Msg)) {
      return RunContextHandler(*handler, copy);
    }
  }
  if (HandlerCount <= 0) return false;
  const std::int32_t index = HandlerIds->IndexOf(static_cast<TIntegerList::Element>(copy.Msg));
  if (index == -1) return false;
  reinterpret_cast<MessageCallback>(HandlerProcs->Get(index))(copy);
  return true;
}

}  // namespace MenuDemo
