/*
 * Ties a callable to one message number of a window, to run before or after the window's own
 * procedure. Both factories go through one routine that checks the request, builds the object and
 * lists its route, so a caller gets a working route or null. The Dispatcher then enters through
 * TakeMessage for routes ahead and HandleMessage for routes after.
 */
#include <MenuDemo/TRouteHandler.h>

#include <utility>

#include <MenuDemo/Refusal.h>
#include <MenuDemo/TMessageDispatcher.h>

namespace MenuDemo {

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
  const char* reason = nullptr;
  // Checked before construction, so a refused request hooks nothing.
  if (!handler) {
    reason = "the handler is empty";
  } else if (IsEndMessage(message)) {
    reason = "the window's end is never routed";
  } else if (!IsWindow(window)) {
    reason = "the window does not exist";
  }
  if (reason) {
    Refuse(operation, reason);
    return nullptr;
  }
  auto* route = new TRouteHandler(window, std::move(handler));
  // Registered and hooked by its construction, or neither.
  if (!Dispatcher || !Dispatcher->IsHooked(window) || !Dispatcher->IsRegistered(route)) {
    delete route;
    Refuse(operation, "the window cannot be hooked");
    return nullptr;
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
