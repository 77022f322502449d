#include "DebugOutput.h"

#include <windows.h>

namespace {

std::vector<std::string> lines;

LONG CALLBACK Watch(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
  if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
    const auto* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    const auto length = static_cast<size_t>(record->ExceptionInformation[0]);
    // The length counts the closing NUL.
    if (text && length > 0) lines.emplace_back(text, length - 1);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

DebugOutputWatcher::DebugOutputWatcher() : handler_(AddVectoredExceptionHandler(1, Watch)) {
  lines.clear();
}

DebugOutputWatcher::~DebugOutputWatcher() {
  RemoveVectoredExceptionHandler(handler_);
  lines.clear();
}

const std::vector<std::string>& DebugOutputWatcher::Lines() const {
  return lines;
}

void DebugOutputWatcher::Clear() {
  lines.clear();
}
