/// \file
/// How the layer refuses bad input: false, nothing changed, and one line of
/// debug output that names the operation and the reason, for a debugger or
/// DebugView to show. No operation logs or shows anything else.
#pragma once

namespace MenuDemo {

/// Writes "MenuDemo: <operation> refused: <reason>" as one line with
/// OutputDebugStringA ("MenuDemo: refused: <reason>" for a null operation):
/// the one writer of the layer's refusals, ReportRefusal's too.
void WriteRefusal(const char* operation, const char* reason);

/// Writes the refusal (WriteRefusal) and answers false, so that a refusal
/// reads `return Refuse("AddCommand", "the identifier is the layer's");`.
bool Refuse(const char* operation, const char* reason);

}  // namespace MenuDemo
