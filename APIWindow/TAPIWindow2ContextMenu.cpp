// TAPIWindow2's context menu, in an object of its own: AnswerMessage
// reaches it only through the pointer that the first SetContextMenu sets,
// so a program that sets no context menu links none of this code.
#include <MenuDemo/TAPIWindow2.h>

#include <utility>

#include <MenuDemo/ContextMenuPoint.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/TAPopupMenu.h>
#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TRouteHandler.h>

#include "WindowBinding.h"

namespace MenuDemo {

bool TAPIWindow2::SetContextMenu(TAPopupMenu* menu) {
  constexpr const char* operation = "SetContextMenu";
  if (!CanAdd(operation)) return false;
  if (menu) {
    // Another window's drop-down goes at that window's end, and this one
    // would be left pointing at it.
    if (!Handle || menu->Window != Handle) {
      return Refuse(operation, "not a drop-down of this window", ERROR_INVALID_PARAMETER);
    }
    if (menu->HostMenu) {
      return Refuse(operation, "in a bar or another drop-down", ERROR_INVALID_PARAMETER);
    }
    showContextMenu_ = &ShowContextMenu;
  }
  contextMenu_ = menu;
  return true;
}

bool TAPIWindow2::SetContextMenuPoint(TMenuPoint point) {
  if (!CanAdd("SetContextMenuPoint")) return false;
  menuPoint_ = std::move(point);
  return true;
}

bool TAPIWindow2::TakeContextMenuOf(HWND control) {
  constexpr const char* operation = "TakeContextMenuOf";
  if (!CanAdd(operation)) return false;
  if (!Handle || !control || !IsChild(Handle, control)) {
    return Refuse(operation, "not a window inside this one", ERROR_INVALID_WINDOW_HANDLE);
  }
  if (GetWindowThreadProcessId(control, nullptr) != GetCurrentThreadId()) {
    return Refuse(operation, "the control is another thread's", ERROR_WINDOW_OF_OTHER_THREAD);
  }
  if (Dispatcher && Dispatcher->RoutesOf(control, WM_CONTEXTMENU, nullptr, 0, true) != 0) {
    return Refuse(operation, "the control's WM_CONTEXTMENU is routed ahead already",
                  ERROR_ALREADY_EXISTS);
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

bool TAPIWindow2::ShowContextMenu(TAPIWindow2& window, MessageRecord& copy) {
  TAPopupMenu* const menu = window.contextMenu_;
  const HWND handle = window.Handle;
  // A program may have deleted its drop-down before the window's end.
  const TMessageDispatcher* const dispatcher = Dispatcher;
  if (!menu || !dispatcher || !dispatcher->IsRegistered(menu)) return false;
  // The system sends it on the window's own thread; the window it names is
  // where the click was, this one or one inside it.
  if (InSendMessageEx(nullptr) & ISMEX_SEND) return false;
  const auto target = reinterpret_cast<HWND>(copy.WParam);
  if (target != handle && !IsChild(handle, target)) return false;
  POINT screen;
  if (!ContextMenuPoint(handle, copy.LParam, screen, window.menuPoint_)) return false;
  // The program's point may have ended the window.
  if (WindowBinding::Find(handle) != &window) return true;
  // A click outside the client area (the caption) is the default
  // procedure's, which shows the system menu. The default procedure's own
  // hit test tells, asked directly so that no handler of the window's
  // WM_NCHITTEST answers for it.
  if (DefWindowProcA(handle, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTCLIENT) {
    return false;
  }
  menu->ShowAt(handle, screen);
  // The command chosen may have ended the window and its object.
  copy.Result = 0;
  if (WindowBinding::Find(handle) == &window) WindowBinding::AnswerZero(window);
  return true;
}

}  // namespace MenuDemo
