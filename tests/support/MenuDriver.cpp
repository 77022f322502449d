/*
 * Steers menus from inside their modal loop through a window-message hook, and puts into words who
 * held the front when that fails. ReadyForMenu belongs before the menu opens, and the steps are
 * queued before it too, since the thread then stays in the menu's loop. From there Watch sees the
 * messages sent to this thread's windows, records drop-downs and runs one queued step per wait.
 * Being static, it finds its driver through active_, which holds one driver at a time. Tracked
 * judges the run afterwards from the waits and interruptions recorded.
 */
#include "MenuDriver.h"

#include "MessagePump.h"
#include "TestWindows.h"

std::string FrontWindowDescription() {
  const HWND front = GetForegroundWindow();
  if (!front) return "no window";
  char className[256] = {};
  char caption[256] = {};
  GetClassNameA(front, className, sizeof className);
  GetWindowTextA(front, caption, sizeof caption);
  DWORD process = 0;
  GetWindowThreadProcessId(front, &process);
  char image[MAX_PATH] = {};
  DWORD size = sizeof image;
  const HANDLE opened = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (opened) {
    // An image left empty, because the process could not be opened or named, drops the bracketed
    // path from the description.
    if (!QueryFullProcessImageNameA(opened, 0, image, &size)) image[0] = 0;
    CloseHandle(opened);
  }
  return std::string("a window of class \"") + className + "\", caption \"" + caption +
         "\", of process " + std::to_string(process) +
         (image[0] ? std::string(" (") + image + ")" : "") +
         (process == GetCurrentProcessId() ? ", this test's own" : "");
}

testing::AssertionResult ReadyForMenu(HWND window) {
  if (!SetForegroundWindow(window)) {
    return testing::AssertionFailure()
           << "the window could not take the front, held by " << FrontWindowDescription();
  }
  // Activation reaches the window through this thread's messages, so the check pumps them itself.
  // GetActiveWindow answers for the calling thread alone, so the window must belong to this
  // thread.
  const bool active = SettlesTo([&] {
    PumpMessages();
    return GetForegroundWindow() == window && GetActiveWindow() == window;
  });
  if (!active) {
    return testing::AssertionFailure()
           << "the window was not activated, the front held by " << FrontWindowDescription();
  }
  return testing::AssertionSuccess();
}

namespace {

// Whether the thread (WM_ACTIVATEAPP's lParam: the thread that takes the
// front) runs in another process.
bool OfAnotherProcess(DWORD threadId) {
  const HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, threadId);
  if (!thread) return true;  // gone already: not one of this process's, which the test keeps
  // A failed query gives 0, which differs from this process's id and so also counts as another
  // process.
  const DWORD process = GetProcessIdOfThread(thread);
  CloseHandle(thread);
  return process != GetCurrentProcessId();
}

}  // namespace

MenuDriver* MenuDriver::active_ = nullptr;

MenuDriver::MenuDriver() {
  active_ = this;
  // WH_CALLWNDPROC shows sent messages before their window procedure gets them. The hook is
  // limited to this thread, so it needs no module of its own.
  hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &Watch, nullptr, GetCurrentThreadId());
}

MenuDriver::~MenuDriver() {
  if (hook_) UnhookWindowsHookEx(hook_);
  active_ = nullptr;
}

void MenuDriver::Then(Step step) {
  steps_.push_back({std::move(step), true});
}

void MenuDriver::ThenWait(Step step) {
  steps_.push_back({std::move(step), false});
}

void MenuDriver::ThenKeys(std::initializer_list<UINT> keys) {
  std::vector<UINT> pressed(keys);
  Then([pressed](HWND owner, HWND menuWindow) {
    // The step runs inside the hook, before the loop reads input again, so the keys are posted and
    // wait in the queue in order.
    const HWND target = menuWindow ? menuWindow : owner;
    for (const UINT key : pressed) {
      PostMessageA(target, WM_KEYDOWN, key, 1);
      // The key-up lParam holds a repeat count of 1 plus bits 30 and 31: the key was down and is
      // now being released.
      PostMessageA(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }
  });
}

testing::AssertionResult MenuDriver::Tracked() const {
  if (idles_ == 0) {
    return testing::AssertionFailure()
           << "the menu closed before it waited for input, the front held by "
           << FrontWindowDescription();
  }
  // An interruption counts only while steps remain: with three steps, next_ at 2 fails, but next_
  // at 3 passes.
  if (!interruptedBy_.empty() && next_ < steps_.size()) {
    return testing::AssertionFailure() << "the front went to " << interruptedBy_
                                       << " while the menu tracked, before its steps had run";
  }
  return testing::AssertionSuccess();
}

int MenuDriver::TimesOpened(HMENU menu) const {
  int times = 0;
  for (const Opened& seen : opened_) times += seen.menu == menu ? 1 : 0;
  return times;
}

LRESULT CALLBACK MenuDriver::Watch(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  MenuDriver* driver = active_;
  if (code == HC_ACTION && driver && sent) {
    if (sent->message == WM_ENTERMENULOOP) {
      driver->inMenuLoop_ = true;
    } else if (sent->message == WM_EXITMENULOOP) {
      driver->inMenuLoop_ = false;
    } else if (driver->inMenuLoop_ && sent->message == WM_ACTIVATEAPP && !sent->wParam &&
               IsWindowVisible(sent->hwnd) && OfAnotherProcess(static_cast<DWORD>(sent->lParam))) {
      // The front went to another program while this window stayed shown
      // (one that the test ends is hidden first).
      driver->interruptedBy_ = "thread " + std::to_string(sent->lParam) + " of another process (" +
                               FrontWindowDescription() + ")";
    } else if (sent->message == WM_INITMENUPOPUP) {
      driver->opened_.push_back({sent->hwnd, reinterpret_cast<HMENU>(sent->wParam)});
    } else if (sent->message == WM_ENTERIDLE && sent->wParam == MSGF_MENU) {
      ++driver->idles_;
      // next_ moves on before the step runs, so a wait that arises within the step takes the
      // following one. With two steps queued, the third wait closes the menu.
      if (driver->next_ < driver->steps_.size()) {
        // A step may end the window and so the loop; take it out first.
        const Planned planned = driver->steps_[driver->next_++];
        const HWND menuWindow = reinterpret_cast<HWND>(sent->lParam);
        planned.step(sent->hwnd, menuWindow);
        // The loop tells of its next wait only after a message: one that
        // does nothing, behind whatever the step posted.
        if (planned.wake) PostMessageA(menuWindow ? menuWindow : sent->hwnd, WM_NULL, 0, 0);
      } else {
        EndMenu();
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
