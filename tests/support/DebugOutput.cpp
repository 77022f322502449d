/*
 * Collects this thread's OutputDebugStringA lines through a vectored exception handler, which
 * finds the living capture through active_, so one capture at a time can receive lines.
 */
#include "DebugOutput.h"

#include <cstring>
#include <utility>

DebugOutput* DebugOutput::active_ = nullptr;

DebugOutput::DebugOutput() : thread_(GetCurrentThreadId()) {
  active_ = this;
  handler_ = AddVectoredExceptionHandler(1, &DebugOutput::Note);
}

DebugOutput::~DebugOutput() {
  if (handler_) RemoveVectoredExceptionHandler(handler_);
  active_ = nullptr;
}

std::vector<std::string> DebugOutput::Take() {
  return std::exchange(lines_, {});
}

LONG CALLBACK DebugOutput::Note(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD* record = exception->ExceptionRecord;
  DebugOutput* const capture = active_;
  // The handler runs on the thread that raised the exception, so the current thread is the writer.
  if (capture && record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2 &&
      GetCurrentThreadId() == capture->thread_) {
    // The length counts the NUL.
    const auto* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    const std::size_t length = static_cast<std::size_t>(record->ExceptionInformation[0]);
    // A null text becomes an empty line.
    capture->lines_.emplace_back(text, text ? strnlen(text, length) : 0);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}
