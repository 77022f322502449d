/// \file
/// Command identifiers with the same meaning in every window that passes its
/// WM_COMMAND messages here: 200 closes the window, 201 runs the caller's
/// action, 202 shows the About box.
#pragma once

#include <MenuDemo/MessageRecord.h>

namespace MenuDemo {

/// The command identifiers that HandleStandardCommand acts on.
enum StandardCommand : UINT {
  ExitCommand = 200,   ///< destroys the window
  TestCommand = 201,   ///< runs the caller's action
  AboutCommand = 202,  ///< shows the About box, owned by the window
};

/// The About box's caption.
extern const char AboutCaption[];
/// The About box's text.
extern const char AboutText[];

/// Action run for 201; takes the window the command is for.
using StandardCommandAction = void (*)(HWND window);

/// Acts on a WM_COMMAND's identifier. `message.Msg` holds the window to act
/// on (see MsgFieldToWindow), not a message number. Acts only on
/// notification code 0; never changes the record; other identifiers are
/// ignored. After 200 the window, its window object and its subclass
/// objects are gone: the caller must not touch them again. 202 while an
/// About box is open opens no other and brings the open box to the front
/// where it is behind: under another window of this thread, or not active
/// (then only when no further 202 for the window waits in the queue: the
/// last one brings it). A flood of 202, which any process can post, thus
/// costs a look each, not round trips to the display.
void HandleStandardCommand(MessageRecord& message, StandardCommandAction action);

}  // namespace MenuDemo
