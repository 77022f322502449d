/// \file
/// The handler with context of window objects' messages and commands.
#pragma once

#include <MenuDemo/MessageRecord.h>
#include <MenuDemo/THandler.h>

namespace MenuDemo {

class TAPIWindow;

/// A window object's handler with context, for a message
/// (TAPIWindow2::AddContextHandler) or a command (TAPIWindow2::AddCommand).
/// It gets the window object the message came to and the message, and may
/// carry state of its own: a lambda with captures, an object and a member
/// function (THandler). It answers true when it answered the message, with
/// message.Result as the answer, 0 included: the message then goes no
/// further. False leaves a message to the default procedure
/// (DefWindowProcA) and a command to OnCommand; no plain handler
/// (TAPIWindow2::AddHandler) sees it, since a message has either plain
/// handlers or one with context. It runs on the window's thread, inside the
/// window procedure; it may destroy its own window (its captures stay valid
/// until it returns).
using TWindowHandler = THandler<bool(TAPIWindow& window, MessageRecord& message)>;

/// A window object's question before its window may end and take what it
/// holds with it (TAPIWindow2::AskBeforeSessionEnds): it gets the window
/// object, may ask the user and save, and answers true when the window may
/// end, false to keep the window and its work. It runs on the window's
/// thread, inside the window procedure.
using TEndQuestion = THandler<bool(TAPIWindow& window)>;

}  // namespace MenuDemo
