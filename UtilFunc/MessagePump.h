// Inside the module: the one message loop under both forms of
// RunMessageLoop. Each form lives in its own object file, so that a program
// on the plain loop links nothing of the filters (the key table, the
// modeless windows), not even the platform calls they import.
#pragma once

#include <windows.h>

namespace MenuDemo {

class TLoopFilters;

// What the loop asks of each message before dispatching it; true takes it.
using LoopFilter = bool (*)(const TLoopFilters& filters, MSG& message);

// How the loop takes each message, as GetMessageA answers; null while no
// thread has idle work, and the loop then calls GetMessageA itself. Set by
// the first AddIdleHandler (IdleTime.cpp), never taken back.
using MessageFetch = BOOL (*)(MSG& message);
extern MessageFetch FetchMessage;

// Runs the thread's loop to its end; with no filters, take is null.
int PumpMessages(const TLoopFilters* filters, LoopFilter take);

// The thread's own modeless windows (AddThreadModeless), offered each
// message after the loop's filters; null until a thread registers one.
using ThreadFilter = bool (*)(MSG& message);
extern ThreadFilter TakeThreadModeless;

}  // namespace MenuDemo
