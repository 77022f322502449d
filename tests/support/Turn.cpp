/*
 * Waits for a named mutex and releases it on the same thread, which alone owns it.
 */
#include "Turn.h"

Turn::Turn(const char* name, DWORD milliseconds) : mutex_(CreateMutexA(nullptr, FALSE, name)) {
  const DWORD wait = mutex_ ? WaitForSingleObject(mutex_, milliseconds) : WAIT_FAILED;
  taken_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
}

Turn::~Turn() {
  if (taken_) ReleaseMutex(mutex_);
  if (mutex_) CloseHandle(mutex_);
}
