/// \file
/// Root of every framework class. UtilClass is the framework's container
/// and subclassing layer; it builds on UtilFunc only.
#pragma once

#include <MenuDemo/MessageRecord.h>

/// Every name of the layer. The layer is used from one thread, the UI
/// thread: the one that creates its windows and objects and runs the
/// message loop. Nothing in it is synchronised, and its shared state (the
/// Dispatcher) belongs to that thread.
namespace MenuDemo {

/// Root of every framework class: the integer list, subclass objects, the
/// dispatcher and the window objects.
class TObject {
 public:
  /// Destroys the object through any base pointer.
  virtual ~TObject() = default;
  /// The one message entry of every framework object; ignores the message.
  virtual void HandleMessage(MessageRecord& message) { (void)message; }
};

}  // namespace MenuDemo
