// What ends a thread's message loop while a window of the thread lives:
// EndMessageLoop, and not a WM_QUIT that anyone could have posted, the
// program's own PostQuitMessage among them, which the loop drops saying so.
#include <windows.h>

#include <algorithm>
#include <string>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/TLoopFilters.h>

#include "DebugOutput.h"
#include "HangGuard.h"
#include "WindowObjectFixture.h"

using namespace MenuDemo;

namespace {

constexpr UINT Ask = 300;      // the command whose action asks the row's end
constexpr UINT_PTR Watch = 1;  // looks whether the row's WM_QUIT has been taken
constexpr UINT_PTR Guard = 2;  // ends a loop that never ends
constexpr int EndedLater = 1;  // the code of the end after a dropped WM_QUIT
constexpr int HungCode = -99;  // the hang guard's code

bool QuitQueued() {
  MSG quit;
  return PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

// The last error as the loop takes the first message after a WM_QUIT: what
// the loop left, before any handler or the platform's own messages (a
// paint, an activation) could change it. Read by a hook of the queue.
bool quitTaken = false;
bool errorRead = false;
DWORD errorAfterQuit = 0;

LRESULT CALLBACK AfterQuit(int code, WPARAM removal, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && removal == PM_REMOVE && message) {
    if (quitTaken && !errorRead) {
      errorAfterQuit = GetLastError();
      errorRead = true;
    }
    if (message->message == WM_QUIT) quitTaken = true;
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

TEST_F(WindowObjectTest, OnlyTheProgramsOwnEndEndsTheLoopWhileItsWindowLives) {
  DebugOutput output;
  const struct {
    const char* name;
    void (*ask)(HWND window);
    int code;      // what the loop returns
    bool dropped;  // a WM_QUIT was dropped, with its line and error
  } rows[] = {
      {"PostQuitMessage", [](HWND) { PostQuitMessage(5); }, EndedLater, true},
      // The record another process's WM_QUIT to the thread arrives as.
      {"WM_QUIT posted to the thread",
       [](HWND) { PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 9, 0); }, EndedLater, true},
      {"WM_QUIT posted to the window", [](HWND window) { PostMessageA(window, WM_QUIT, 8, 0); },
       EndedLater, true},
      {"EndMessageLoop", [](HWND) { EndMessageLoop(4); }, 4, false},
      {"EndMessageLoop after a posted WM_QUIT",
       [](HWND) {
         PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 9, 0);
         EndMessageLoop(4);
       },
       4, false},
  };
  // The loop with filters is the same loop.
  const TLoopFilters filters;
  for (const bool filtered : {false, true})
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (filtered ? ", the loop with filters" : ""));
      auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
      DWORD errorSeen = 0;
      object->AddCommand(Ask, [&row](TAPIWindow& window, MessageRecord&) {
        row.ask(window.Handle);
        return true;
      });
      // Once the row's WM_QUIT is off the queue and the loop still runs, the
      // error it left is the next handler's to read; then the loop ends.
      object->AddContextHandler(WM_TIMER, [&errorSeen](TAPIWindow& window, MessageRecord& message) {
        // With its window gone, nothing keeps the loop from any WM_QUIT.
        if (message.WParam == Guard) {
          DestroyWindow(window.Handle);
          PostQuitMessage(HungCode);
        }
        if (message.WParam != Watch || QuitQueued()) return true;
        errorSeen = errorRead ? errorAfterQuit : GetLastError();
        KillTimer(window.Handle, Watch);
        EndMessageLoop(EndedLater);
        return true;
      });
      const HWND window = Show(object);
      ASSERT_NE(nullptr, window);
      output.Take();
      quitTaken = errorRead = false;
      errorAfterQuit = 0;
      const HHOOK hook =
          SetWindowsHookExA(WH_GETMESSAGE, &AfterQuit, nullptr, GetCurrentThreadId());
      ASSERT_NE(nullptr, hook);
      ASSERT_TRUE(PostMessageA(window, WM_COMMAND, Ask, 0));
      ASSERT_NE(0u, SetTimer(window, Watch, 10, nullptr));
      ASSERT_NE(0u, SetTimer(window, Guard, HangGuardMilliseconds, nullptr));

      EXPECT_EQ(row.code, filtered ? RunMessageLoopWith(filters) : RunMessageLoop());
      UnhookWindowsHookEx(hook);
      EXPECT_TRUE(IsWindow(window));
      const std::vector<std::string> lines = output.Take();
      const auto dropLines = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("RunMessageLoop") != std::string::npos &&
               line.find("WM_QUIT") != std::string::npos;
      });
      EXPECT_EQ(row.dropped ? 1 : 0, dropLines);
      EXPECT_EQ(row.dropped ? static_cast<DWORD>(ERROR_INVALID_MESSAGE) : 0u, errorSeen);
      DestroyWindow(window);
      // What a loop that ended on EndMessageLoop left queued.
      MSG left;
      while (PeekMessageA(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
      }
    }
}

// Without a window that keeps it, the loop ends on any WM_QUIT to the
// thread, as before: a window's end posts one, with the program's code.
TEST_F(WindowObjectTest, AWindowsEndStillEndsTheLoopWithItsCode) {
  auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
  object->OnDestroy = [](MessageRecord&) { PostQuitMessage(6); };
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
  EXPECT_EQ(6, RunMessageLoop());
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
