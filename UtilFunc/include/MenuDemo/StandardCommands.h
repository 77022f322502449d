// Command identifiers with the same meaning in every window that passes its
// WM_COMMAND messages here: 200 closes the window, 201 runs the caller's
// action, 202 shows the About box.
#pragma once

#include <MenuDemo/MessageRecord.h>

namespace MenuDemo {

enum StandardCommand : UINT {
  ExitCommand = 200,
  TestCommand = 201,
  AboutCommand = 202,
};

/// The About box's caption and text.
extern const char AboutCaption[];
/// See AboutCaption.
extern const char AboutText[];

// Action run for 201; takes the window the command is for.
using StandardCommandAction = void (*)(HWND window);

// `message.Msg` holds the window to act on (see MsgFieldToWindow), not a
// message number. Acts only on notification code 0; never changes the record.
// After 200 the window, its window object and its subclass objects are gone.
// 202 while an About box is open brings that box to the front and opens no
// other.
void HandleStandardCommand(MessageRecord& message, StandardCommandAction action);

}  // namespace MenuDemo
