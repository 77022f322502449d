// Handlers.exe, the README's example of handlers with context, built against
// the installed package and run as a process of its own: its EDIT fills the
// window, the session may not end over unsaved text (an answer of 0, read
// from another process), Save clears that, and closing ends it with 0.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ProgramRun.h"
#include "TestWindows.h"

namespace {

constexpr char ClassName[] = "Handlers";
constexpr UINT SaveCommand = 100;  // the program's
constexpr DWORD AnswerMilliseconds = HangGuardMilliseconds;

std::string ProgramPath() {
  return BesideThisExecutable("..\\examples-package\\bin\\Handlers.exe");
}

// The window's answer to a message sent from this process; -1 without one.
LRESULT AnswerOf(HWND window, UINT message) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(window, message, 0, 0, SMTO_ABORTIFHUNG, AnswerMilliseconds, &answer)) {
    return -1;
  }
  return static_cast<LRESULT>(answer);
}

TEST(HandlersTest, UnsavedTextKeepsTheSessionSaveLetsItGoAndClosingEndsWithZero) {
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(ProgramPath().c_str()))
      << ProgramPath() << " is missing: tools/build-examples builds it (make test runs it)";
  ProgramRun run(ProgramPath());
  ASSERT_TRUE(run.Started()) << "error " << run.StartError();
  const HWND window = run.WaitForWindow(ClassName);
  ASSERT_NE(nullptr, window);
  const HWND edit = FindWindowExA(window, nullptr, "Edit", nullptr);
  ASSERT_NE(nullptr, edit);

  // WM_SIZE's handler lays the EDIT over the whole client area.
  const RECT client = ClientOf(window);
  EXPECT_TRUE(SettlesTo([&] {
    const RECT bounds = BoundsOf(edit);
    return bounds.right - bounds.left == client.right &&
           bounds.bottom - bounds.top == client.bottom;
  }));

  EXPECT_EQ(TRUE, AnswerOf(window, WM_QUERYENDSESSION));
  // A character changes the text: EN_CHANGE reaches the EDIT's command.
  PostMessageA(edit, WM_CHAR, 'a', 1);
  EXPECT_TRUE(SettlesTo([&] { return AnswerOf(edit, WM_GETTEXTLENGTH) == 1; }));
  EXPECT_TRUE(SettlesTo([&] { return AnswerOf(window, WM_QUERYENDSESSION) == FALSE; }));
  EXPECT_EQ(FALSE, AnswerOf(window, WM_QUERYENDSESSION));
  // Save, as its menu item sends it.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(SaveCommand, 0), 0);
  EXPECT_TRUE(SettlesTo([&] { return AnswerOf(window, WM_QUERYENDSESSION) == TRUE; }));

  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, run.WaitForExit());
}

// Shift+F10 and the menu key send WM_CONTEXTMENU with -1,-1, which is no
// point on the screen: the File menu opens under the EDIT's caret, where
// the keyboard is, not at the screen's corner.
TEST(HandlersTest, TheKeyboardsContextMenuOpensUnderTheCaret) {
  ProgramRun run(ProgramPath());
  ASSERT_TRUE(run.Started()) << "error " << run.StartError();
  const HWND window = run.WaitForWindow(ClassName);
  ASSERT_NE(nullptr, window);
  const HWND edit = FindWindowExA(window, nullptr, "Edit", nullptr);
  ASSERT_NE(nullptr, edit);
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  // A few characters move the caret off the EDIT's corner.
  for (const char letter : {'a', 'b', 'c'}) PostMessageA(edit, WM_CHAR, letter, 1);
  ASSERT_TRUE(SettlesTo([&] { return AnswerOf(edit, WM_GETTEXTLENGTH) == 3; }));

  GUITHREADINFO state{};
  state.cbSize = sizeof state;
  ASSERT_TRUE(GetGUIThreadInfo(thread, &state));
  ASSERT_EQ(edit, state.hwndCaret);
  ASSERT_GT(state.rcCaret.left, 0);
  POINT underCaret{state.rcCaret.left, state.rcCaret.bottom};
  ASSERT_TRUE(ClientToScreen(edit, &underCaret));

  PostMessageA(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(-1, -1));
  HWND menu = nullptr;
  ASSERT_TRUE(SettlesTo([&] { return (menu = WindowOfProcess("#32768", run.Id(), true)); }));
  const RECT bounds = BoundsOf(menu);
  EXPECT_EQ(underCaret.x, bounds.left);
  EXPECT_EQ(underCaret.y, bounds.top);

  // The menu's loop ends at the window's WM_CANCELMODE; then closing ends
  // the program with 0.
  PostMessageA(window, WM_CANCELMODE, 0, 0);
  EXPECT_TRUE(SettlesTo([&] { return !WindowOfProcess("#32768", run.Id(), true); }));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, run.WaitForExit());
}

}  // namespace
