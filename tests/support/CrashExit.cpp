#include "CrashExit.h"

#include <windows.h>

namespace {

LONG WINAPI EndWithExceptionCode(EXCEPTION_POINTERS* exception) {
  (void)exception;
  // The process then ends with the exception code.
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void ExitOnCrash() {
  SetUnhandledExceptionFilter(&EndWithExceptionCode);
}
