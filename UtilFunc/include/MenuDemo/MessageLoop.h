/// \file
/// The calling thread's message loop.
#pragma once

namespace MenuDemo {

/// Pumps the calling thread's messages until WM_QUIT and returns its wParam,
/// the program's exit code by convention (PostQuitMessage's argument). Run
/// it on the thread that created the layer's windows: the layer has one UI
/// thread.
int RunMessageLoop();

}  // namespace MenuDemo
