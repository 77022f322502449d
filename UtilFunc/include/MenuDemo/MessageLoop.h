/// \file
/// The calling thread's message loop.
#pragma once

namespace MenuDemo {

/// Pumps the calling thread's messages until WM_QUIT and returns its wParam,
/// the program's exit code by convention (PostQuitMessage's argument). Each
/// UI thread runs its own, for the windows it created.
int RunMessageLoop();

}  // namespace MenuDemo
