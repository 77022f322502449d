// Root of every framework class: the integer list, subclass objects, the
// dispatcher and the window objects. UtilClass is the framework's container
// and subclassing layer; it builds on UtilFunc only.
#pragma once

#include <MenuDemo/MessageRecord.h>

namespace MenuDemo {

class TObject {
 public:
  virtual ~TObject() = default;
  // The one message entry of every framework object; ignores the message.
  virtual void HandleMessage(MessageRecord& message) { (void)message; }
};

}  // namespace MenuDemo
