// Process entry of MenuDemo: open the main window, pump messages, and exit
// with the WM_QUIT code. The Dispatcher goes with the static objects after.
#include <MenuDemo/MessageLoop.h>

#include "Application.h"

using namespace MenuDemo;

int main() {
  // No window means nothing would ever post WM_QUIT.
  if (!OpenMainWindow()) return NoMainWindowExitCode;
  return RunMessageLoopWith(DemoLoop);
}
