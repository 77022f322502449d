// The calling thread's message loop.
#pragma once

namespace MenuDemo {

// Pumps the calling thread's messages until WM_QUIT and returns its wParam.
int RunMessageLoop();

}  // namespace MenuDemo
