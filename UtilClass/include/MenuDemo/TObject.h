/// \file
/// Root of every framework class. UtilClass is the framework's container
/// and subclassing layer; it builds on UtilFunc only.
#pragma once

#include <MenuDemo/MessageRecord.h>

/// Every name of the layer. Each window and its objects belong to the UI
/// thread that created the window (the thread rules are on the reference's
/// first page).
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
