/// \file
/// How the layer says why it refused a call: one line on the debug output
/// naming the rule, and the documented last error.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// Writes "MenuDemo: refused: <rule>" as one line to the debug output
/// (OutputDebugStringA), then sets the last error to error.
void SayRefused(const char* rule, DWORD error);

}  // namespace MenuDemo
