/// \file
/// How the layer refuses bad input: false (or null, or 0), nothing changed,
/// the calling thread's last error set to the code that the refused call's
/// contract names, and one line of debug output that names the operation
/// and the reason, for a debugger or DebugView to show. No operation logs
/// or shows anything else.
#pragma once

namespace MenuDemo {

/// The layer's one way to refuse: writes "MenuDemo: <operation> refused:
/// <reason>" as one line with OutputDebugStringA ("MenuDemo: refused:
/// <reason>" for a null operation), then sets the calling thread's last
/// error to `error` (SetLastError; after the line, since the debug output
/// may change it), and answers false, so that a refusal reads
/// `return Refuse("AddCommand", "the action is empty", ERROR_INVALID_PARAMETER);`.
bool Refuse(const char* operation, const char* reason, unsigned long error);

/// \deprecated Kept for programs written against 1.2; use the form with
/// the error. Refuse(operation, reason, ERROR_INVALID_PARAMETER).
bool Refuse(const char* operation, const char* reason);

/// \deprecated Kept for programs written against 1.2; use Refuse, which
/// also sets the last error. Writes Refuse's line and nothing else: the
/// last error is whatever the debug output leaves.
void WriteRefusal(const char* operation, const char* reason);

}  // namespace MenuDemo
