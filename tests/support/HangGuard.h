// The one bound of the tests' waits. A test waits for an event or a state,
// never for a length of time: this bound only keeps a hang from stalling
// the run, and no wait that succeeds comes near it, however busy the
// machine.
#pragma once

#include <windows.h>

constexpr DWORD HangGuardMilliseconds = 60000;
