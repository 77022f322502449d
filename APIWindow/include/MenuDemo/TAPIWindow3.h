/// \file
/// A window object with a cursor of its own.
#pragma once

#include <MenuDemo/TAPIWindow2.h>

namespace MenuDemo {

/// A window object that sets its own cursor over the client area and knows
/// its outer size. Heap only, owned by its window once bound.
class TAPIWindow3 : public TAPIWindow2 {
 public:
  using TAPIWindow2::TAPIWindow2;

  /// One more than the outer width in pixels; 1 without a window.
  int WindowWidth() const;
  /// One more than the outer height in pixels; 1 without a window.
  int WindowHeight() const;

  HCURSOR Cursor = nullptr;  ///< shown over the client area; not owned

  /// The base classes' messages and WM_SETCURSOR.
  bool AnswersItself(UINT message) const override;

 protected:
  /// WM_SETCURSOR is this class's own, whatever the hit-test code, and never
  /// reaches the handler table; the rest goes to TAPIWindow2's step.
  bool AnswerMessage(MessageRecord& copy) override;
};

}  // namespace MenuDemo
