/// \file
/// Work a UI thread's loop does in its idle time: once its queue is empty,
/// at most once for each batch of messages, never on a timer. A toolbar
/// asks its commands' state here, a status line reads its caret.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// Idle work: gets the data it was added with.
using IdleHandler = void (*)(void* data);

/// The idle handlers a thread has at most.
constexpr int MostIdleHandlers = 32;

/// Adds idle work to the calling thread's loop (RunMessageLoop and
/// RunMessageLoopWith alike). The loop runs every handler of the thread,
/// in the order they were added, when its queue has emptied after a
/// message that can change what a program shows: any message but a paint,
/// the caret's blink and a mouse move to the same place. The first run
/// comes once the queue is empty after this call. A handler may add and
/// remove handlers, its own included; those it adds run at the next idle
/// time, after the next message. Refused
/// (false, nothing added, one line of debug output): a null handler, a
/// handler already added with the same data, a thread with
/// MostIdleHandlers, and a thread whose list cannot be allocated.
bool AddIdleHandler(IdleHandler handler, void* data);

/// Takes the handler added with `data` off the calling thread's list;
/// false when it is not there.
bool RemoveIdleHandler(IdleHandler handler, void* data);

/// Has the calling thread's loop run its idle handlers the next time its
/// queue is empty, for a change that came without a message (a sent
/// message from another thread). Asked from idle work, it comes after the
/// next message: idle work never runs twice for one empty queue.
void AskIdleTime();

}  // namespace MenuDemo
