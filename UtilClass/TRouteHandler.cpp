#include <MenuDemo/TRouteHandler.h>

#include <utility>

#include <MenuDemo/Refusal.h>
#include <MenuDemo/TMessageDispatcher.h>

namespace MenuDemo {

namespace {
TRouteHandler* Refused(const char* operation, const char* reason, unsigned long error) {
  Refuse(operation, reason, error);
  return nullptr;
}
}  // namespace

// The base registers the object before Action is filled; no route names it yet.
TRouteHandler::TRouteHandler(HWND window, Handler handler)
    : TSubClass(window), Action(std::move(handler)) {}

TRouteHandler* TRouteHandler::Ahead(HWND window, UINT message, Handler handler) {
  return Make(window, message, std::move(handler), true);
}

TRouteHandler* TRouteHandler::After(HWND window, UINT message, Handler handler) {
  return Make(window, message, std::move(handler), false);
}

TRouteHandler* TRouteHandler::Make(HWND window, UINT message, Handler handler, bool ahead) {
  const char* const operation = ahead ? "TRouteHandler::Ahead" : "TRouteHandler::After";
  if (!handler) return Refused(operation, "the handler is empty", ERROR_INVALID_PARAMETER);
  if (IsEndMessage(message)) {
    return Refused(operation, "the window's end is never routed", ERROR_INVALID_PARAMETER);
  }
  if (!IsWindow(window)) {
    return Refused(operation, "the window does not exist", ERROR_INVALID_WINDOW_HANDLE);
  }
  // Hooked from here, the window's messages would look for their route on
  // this thread's Dispatcher.
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    return Refused(operation, "the window is another thread's", ERROR_WINDOW_OF_OTHER_THREAD);
  }
  auto* route = new TRouteHandler(window, std::move(handler));
  // Registered and hooked by its construction, or neither.
  if (!Dispatcher || !Dispatcher->IsHooked(window) || !Dispatcher->IsRegistered(route)) {
    delete route;
    return Refused(operation, "the window cannot be hooked", ERROR_ACCESS_DENIED);
  }
  const bool listed =
      ahead ? Dispatcher->AddRouteAhead(message, route) : Dispatcher->AddRoute(message, route);
  if (!listed) {
    delete route;
    return nullptr;
  }
  return route;
}

bool TRouteHandler::TakeMessage(MessageRecord& message) {
  // Nothing of this object is read once the handler returns: it may have
  // ended the window, and with it this object.
  return Action(Window, message);
}

// A false answer discards any Result the handler left: 5 becomes 0, and the procedure's answer
// stands. Only the caller's message is touched after the handler returns.
void TRouteHandler::HandleMessage(MessageRecord& message) {
  if (!Action(Window, message)) message.Result = 0;
}

}  // namespace MenuDemo
