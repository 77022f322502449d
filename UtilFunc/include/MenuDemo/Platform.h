/// \file
/// The platform's headers as the layer needs them; every header of the
/// layer that names a platform type includes this one first. The layer
/// defines no macro for the programs that use it: it takes windows.h as
/// the program configures it and checks here what it relies on, so a
/// program with other needs is told at compile time rather than at link
/// time or run time.
#pragma once

#include <windows.h>

// The layer's functions are linked by their parameter types: without
// STRICT every handle type is the same void pointer, and a program would
// call functions that the layer's libraries do not have.
#if !defined(STRICT)
#error \
    "MenuDemo needs STRICT handle types: do not define NO_STRICT (windows.h defines STRICT by default)"
#endif

// Windows 7 is the oldest system the layer supports, and the API level of
// the declarations its headers use.
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0601
#error \
    "MenuDemo needs _WIN32_WINNT 0x0601 (Windows 7) or later: define it so, or leave it to windows.h"
#endif
