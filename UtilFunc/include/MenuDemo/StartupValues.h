/// \file
/// Values the process was started with, read by the window layer and the
/// application: the executable's own module and its start-up show command.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// The executable's module handle (GetModuleHandleA with a null name).
HINSTANCE ModuleInstance();

/// wShowWindow of the start-up information when STARTF_USESHOWWINDOW is set,
/// otherwise SW_SHOWDEFAULT.
int StartupShowCommand();

}  // namespace MenuDemo
