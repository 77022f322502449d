#include <MenuDemo/TAPIWindow3.h>

#include <MenuDemo/WindowGeometry.h>

namespace MenuDemo {

bool TAPIWindow3::AnswerMessage(MessageRecord& copy) {
  // WM_SETCURSOR is none of the base classes' own messages, so taking it
  // first keeps the order: their messages, this one, then the table.
  if (copy.Msg != WM_SETCURSOR) return TAPIWindow2::AnswerMessage(copy);
  // Over the client area whatever mouse message the high half names.
  if (LOWORD(copy.LParam) == HTCLIENT) {
    SetCursor(Cursor);
    copy.Result = 1;
  }
  return true;
}

bool TAPIWindow3::AnswersItself(UINT message) const {
  return message == WM_SETCURSOR || TAPIWindow2::AnswersItself(message);
}

int TAPIWindow3::WindowWidth() const {
  const RECT bounds = WindowBounds(Handle);
  return bounds.right - bounds.left + 1;
}

int TAPIWindow3::WindowHeight() const {
  const RECT bounds = WindowBounds(Handle);
  return bounds.bottom - bounds.top + 1;
}

}  // namespace MenuDemo
