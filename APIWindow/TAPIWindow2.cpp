#include <MenuDemo/TAPIWindow2.h>

#include <cstdint>

#include <MenuDemo/Refusal.h>

namespace MenuDemo {

namespace {
constexpr std::int32_t TableSlots = 16;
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
  if (extras_) extras_(*this, nullptr, ExtrasStep::Release);
}

bool TAPIWindow2::AddHandler(UINT message, MessageCallback handler) {
  constexpr const char* operation = "AddHandler";
  if (!handler) return Refuse(operation, "a null handler", ERROR_INVALID_PARAMETER);
  // Its entry would never run.
  if (AnswersItself(message)) {
    return Refuse(operation, "a message the class answers itself", ERROR_INVALID_PARAMETER);
  }
  // The handler with context answers first, whatever it says: this entry
  // would never run.
  if (contextHandlers_.Contains(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(message)))) {
    return Refuse(operation, "the message has a handler already", ERROR_ALREADY_EXISTS);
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

bool TAPIWindow2::AnswerMessage(MessageRecord& copy) {
  // Only commands come before the base class's answers.
  if (copy.Msg == WM_COMMAND && extras_ && extras_(*this, &copy, ExtrasStep::BeforeBase)) {
    return true;
  }
  // The window's end reaches its handler with context before OnDestroy,
  // which is the last the object sees.
  if (copy.Msg == WM_DESTROY && extras_) extras_(*this, &copy, ExtrasStep::AtEnd);
  if (TAPIWindow::AnswerMessage(copy)) return true;
  if (copy.Msg == WM_CONTEXTMENU && showContextMenu_ && showContextMenu_(*this, copy)) {
    return true;
  }
  if (extras_ && extras_(*this, &copy, ExtrasStep::AfterBase)) return true;
  if (HandlerCount <= 0) return false;
  const std::int32_t index = HandlerIds->IndexOf(static_cast<TIntegerList::Element>(copy.Msg));
  if (index == -1) return false;
  reinterpret_cast<MessageCallback>(HandlerProcs->Get(index))(copy);
  return true;
}

}  // namespace MenuDemo
