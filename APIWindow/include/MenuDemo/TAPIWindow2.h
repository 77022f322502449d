/// \file
/// A window object with a handler table.
#pragma once

#include <MenuDemo/TAPIWindow.h>
#include <MenuDemo/TIntegerList.h>

namespace MenuDemo {

/// A window object with a table mapping further message numbers to handler
/// procedures. A handler answers through the record's Result; 0 lets
/// DefWindowProcA run (see TAPIWindow). Heap only, owned by its window once
/// bound, as every window object.
class TAPIWindow2 : public TAPIWindow {
 public:
  /// An unbound object with an empty table; see TAPIWindow's constructor.
  TAPIWindow2(HWND parent, std::string_view title);
  /// Releases the table.
  ~TAPIWindow2() override;

  /// Appends an entry. Refused (false, nothing added): a null handler, and
  /// a message that the class answers itself (AnswersItself: WM_CREATE,
  /// WM_DESTROY, WM_ERASEBKGND, WM_COMMAND here), whose entry would never
  /// run. A refusal sets the last error to ERROR_INVALID_PARAMETER and
  /// writes one line naming its rule on the debug output. The first entry
  /// for a message number is the one that runs.
  bool AddHandler(UINT message, MessageCallback handler);
  /// Removes the first entry for the message number; false if there is none.
  bool RemoveHandler(UINT message);

  TIntegerList* HandlerIds;    ///< owned: message numbers
  TIntegerList* HandlerProcs;  ///< owned: the MessageCallback at the same index
  /// Number of entries; the table is consulted only while it is above 0.
  std::int32_t HandlerCount = 0;

 protected:
  /// The base class's messages first; any other goes to the table. True when
  /// the base took it or the table holds an entry for it.
  bool AnswerMessage(MessageRecord& copy) override;
};

}  // namespace MenuDemo
