// TAPIWindow2's context handlers and commands, in an object of their own:
// AnswerMessage and the destructor reach them only through the pointer that
// the first AddContextHandler or AddCommand sets, so a program that adds
// neither links none of this code nor its refusals' text.
#include <MenuDemo/TAPIWindow2.h>

#include <utility>

#include <MenuDemo/LayerIds.h>
#include <MenuDemo/MenuItems.h>
#include <MenuDemo/Refusal.h>

#include "WindowBinding.h"

namespace MenuDemo {

namespace {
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

bool TAPIWindow2::CanAdd(const char* operation) {
  // Another thread's window runs its handlers there, reading the tables
  // without a lock.
  if (WindowBinding::OfAnotherThread(*this)) {
    return Refuse(operation, "the window is another thread's", ERROR_WINDOW_OF_OTHER_THREAD);
  }
  // Its end under way, the object is about to go, and with it the table.
  if (WindowBinding::Ending(*this)) {
    return Refuse(operation, "the window has ended", ERROR_INVALID_WINDOW_HANDLE);
  }
  return true;
}

bool TAPIWindow2::AddContextHandler(UINT message, TWindowHandler handler) {
  constexpr const char* operation = "AddContextHandler";
  if (!handler) return Refuse(operation, "the handler is empty", ERROR_INVALID_PARAMETER);
  // WM_DESTROY is the class's own, but a handler with context may see the
  // window's end too, ahead of OnDestroy (Extras' AtEnd step).
  if (AnswersItself(message) && message != WM_DESTROY) {
    return Refuse(operation, "the class answers the message itself", ERROR_INVALID_PARAMETER);
  }
  if (!CanAdd(operation)) return false;
  if (contextHandlers_.Contains(Key(message)) ||
      HandlerIds->IndexOf(static_cast<TIntegerList::Element>(message)) != -1) {
    return Refuse(operation, "the message has a handler already", ERROR_ALREADY_EXISTS);
  }
  extras_ = &Extras;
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

bool TAPIWindow2::AskBeforeSessionEnds(TEndQuestion mayEnd) {
  if (!mayEnd) return Refuse("AskBeforeSessionEnds", "the question is empty");
  auto answer = [question = std::move(mayEnd), open = false](TAPIWindow& window,
                                                             MessageRecord& message) mutable {
    // Answered explicitly, FALSE too: left unanswered, 0 would go on to the
    // default procedure, which lets the session end.
    message.Result = FALSE;
    // One question at a time: each message sent while it is open would
    // stack another box on the box.
    if (open) return true;
    open = true;
    const bool ends = question(window);
    open = false;  // the captures outlive a window that the question ended
    message.Result = ends ? TRUE : FALSE;
    return true;
  };
  return AddContextHandler(WM_QUERYENDSESSION, std::move(answer));
}

bool TAPIWindow2::AddCommand(UINT id, TWindowHandler action, TStateHandler state) {
  constexpr const char* operation = "AddCommand";
  if (!action) return Refuse(operation, "the action is empty", ERROR_INVALID_PARAMETER);
  if (IsLayerId(id)) return Refuse(operation, LayerIdRefusal, ERROR_INVALID_PARAMETER);
  if (!CanAdd(operation)) return false;
  if (commands_.Contains(Key(id))) {
    return Refuse(operation, "the identifier has a command already", ERROR_ALREADY_EXISTS);
  }
  extras_ = &Extras;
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
  if (!command || (command->InvocationsOnly && !IsInvocation(copy))) return false;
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

bool TAPIWindow2::Extras(TAPIWindow2& window, MessageRecord* copy, ExtrasStep step) {
  switch (step) {
    case ExtrasStep::BeforeBase:
      return window.commands_.Count() != 0 && window.RunCommand(*copy);
    case ExtrasStep::AtEnd:
      // Its answer is no one's: the window procedure answers WM_DESTROY
      // itself, and OnDestroy runs after it whatever it says.
      if (window.contextHandlers_.Count() != 0) {
        if (auto* handler = Entry<TWindowHandler>(window.contextHandlers_, WM_DESTROY)) {
          (*handler)(window, *copy);
        }
      }
      return false;
    case ExtrasStep::AfterBase:
      // The drop-down's items show their commands' state before it opens;
      // the message then goes on to the handlers, as any other.
      if (copy->Msg == WM_INITMENUPOPUP && window.stateHandlers_ != 0 &&
          !window.PassState(reinterpret_cast<HMENU>(copy->WParam))) {
        return true;
      }
      if (window.contextHandlers_.Count() != 0) {
        if (auto* handler = Entry<TWindowHandler>(window.contextHandlers_, copy->Msg)) {
          return window.RunContextHandler(*handler, *copy);
        }
      }
      return false;
    case ExtrasStep::Release:
      // A handler running now (one that destroyed this window) keeps its
      // own callable until it returns; the entries themselves go here.
      if (window.contextKeys_) {
        for (std::int32_t at = 0; at < window.contextKeys_->Count(); ++at) {
          delete Entry<TWindowHandler>(window.contextHandlers_,
                                       static_cast<UINT>(window.contextKeys_->Get(at)));
        }
        delete window.contextKeys_;
      }
      if (window.commandKeys_) {
        for (std::int32_t at = 0; at < window.commandKeys_->Count(); ++at) {
          delete Entry<TCommand>(window.commands_, static_cast<UINT>(window.commandKeys_->Get(at)));
        }
        delete window.commandKeys_;
      }
      return false;
  }
  return false;
}

}  // namespace MenuDemo
