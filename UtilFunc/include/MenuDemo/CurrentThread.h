/// \file
/// The calling thread's identifier and its process's: the platform's
/// GetCurrentThreadId and GetCurrentProcessId, which the layer calls
/// itself. Kept for programs that include it.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// GetCurrentThreadId's answer.
/// \deprecated Call GetCurrentThreadId.
inline DWORD CurrentThreadId() {
  return GetCurrentThreadId();
}

/// GetCurrentProcessId's answer.
/// \deprecated Call GetCurrentProcessId.
inline DWORD CurrentProcessId() {
  return GetCurrentProcessId();
}

}  // namespace MenuDemo
