// NumberEntry.exe, the example program built by users' means (against the
// installed package, or with the layer's sources added to its own build;
// MENUDEMO_EXAMPLE_BUILD names which), run as a process of its own and
// driven with key messages through its message loop: the edit refuses
// non-digits, the field's routes commit, clear and step the number, the
// window's handler table adds up the total in its caption and lays out the
// field, and closing the window ends the program with 0.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "ProgramRun.h"
#include "TestWindows.h"

namespace {

constexpr char ClassName[] = "NumberEntry";
constexpr char FieldClass[] = "Edit";
constexpr int Margin = 10;  // the program's margin around the field
// WM_KEYUP's lParam bits: the key was down and is being released.
constexpr LPARAM KeyUpBits = static_cast<LPARAM>(0xC0000000u);

std::string ProgramPath() {
  const char* build = std::getenv("MENUDEMO_EXAMPLE_BUILD");
  return BesideThisExecutable("..\\") + (build ? build : "") + "\\bin\\NumberEntry.exe";
}

// Keys as the program's loop receives them, in order: a character as the
// WM_CHAR that TranslateMessage makes of a key, an arrow as its WM_KEYDOWN
// and WM_KEYUP (no character). Posting the key-down of a character key
// instead would let its WM_CHAR, posted later by the program's
// TranslateMessage, queue up behind the keys after it. In the table's
// strings '+' is Up and '-' Down; "\r" is Enter and "\x1b" Escape.
void PressKeys(HWND field, const std::string& keys) {
  for (const char key : keys) {
    if (key != '+' && key != '-') {
      PostMessageA(field, WM_CHAR, static_cast<unsigned char>(key), 1);
      continue;
    }
    const UINT arrow = key == '+' ? VK_UP : VK_DOWN;
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(arrow, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(field, WM_KEYDOWN, arrow, scan | 1);
    PostMessageA(field, WM_KEYUP, arrow, scan | 1 | KeyUpBits);
  }
}

int WidthOf(const RECT& rect) {
  return rect.right - rect.left;
}

class NumberEntryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, std::getenv("MENUDEMO_EXAMPLE_BUILD"));
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(ProgramPath().c_str()))
        << ProgramPath() << " is missing: tools/build-examples builds it (make test runs it)";
    ASSERT_TRUE(run_.Started()) << "error " << run_.StartError();
    window_ = run_.WaitForWindow(ClassName);
    ASSERT_NE(nullptr, window_);
    field_ = FindWindowExA(window_, nullptr, FieldClass, nullptr);
    ASSERT_NE(nullptr, field_);
  }

  ProgramRun run_{ProgramPath()};
  HWND window_ = nullptr;
  HWND field_ = nullptr;
};

struct KeysCase {
  const char* keys;
  const char* field;    // the field's text afterwards
  const char* caption;  // the window's caption afterwards
};

// Every row ends in a state that differs from the one it starts in and
// that no key before its last one shows, so settling on it means the row's
// keys have all been handled.
TEST_F(NumberEntryTest, KeysTypedIntoTheFieldAddUpInTheCaptionAndClosingEndsWithZero) {
  const KeysCase cases[] = {
      {"12a3", "123", "Total: 0"},  // the edit refuses the letter
      {"\r", "", "Total: 123"},     // Enter adds the number, empties the field
      {"7++", "9", "Total: 123"},   // Up steps the number
      {"\r", "", "Total: 132"},
      {"45\x1b"
       "6",
       "6", "Total: 132"},           // Escape empties the field
      {"\x1b-", "0", "Total: 132"},  // Down from an empty field: 0, no lower
      {"-5", "05", "Total: 132"},
      {"\r", "", "Total: 137"},
      {"19999999999+", "200000000", "Total: 137"},  // nine digits at most
      {"\r", "", "Total: 200000137"},
  };
  EXPECT_EQ("Total: 0", CaptionOf(window_));
  for (const KeysCase& row : cases) {
    SCOPED_TRACE(testing::Message() << "keys \"" << row.keys << "\"");
    PressKeys(field_, row.keys);
    SettlesTo(
        [&] { return AnsweredTextOf(field_) == row.field && CaptionOf(window_) == row.caption; });
    EXPECT_EQ(row.field, AnsweredTextOf(field_));
    EXPECT_EQ(row.caption, CaptionOf(window_));
  }

  PostMessageA(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, run_.WaitForExit());
}

// The program's thread's active and focus windows, read from the platform.
GUITHREADINFO ThreadInputOf(HWND window) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) thread.cbSize = 0;
  return thread;
}

TEST_F(NumberEntryTest, TheFieldSpansTheClientAreaAtEverySizeAndHasTheFocus) {
  // Other tests' windows share the desktop and may hold the activation:
  // the window is activated here, again until it is the active window of
  // the program, and then its field has the focus.
  GUITHREADINFO thread{};
  SettlesTo([&] {
    SetForegroundWindow(window_);
    thread = ThreadInputOf(window_);
    return thread.hwndActive == window_ && thread.hwndFocus == field_;
  });
  ASSERT_NE(0u, thread.cbSize);
  ASSERT_EQ(window_, thread.hwndActive) << "the window could not be activated";
  EXPECT_EQ(field_, thread.hwndFocus);

  const SIZE sizes[] = {{480, 160}, {260, 120}};
  for (const SIZE& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.cx << " by " << size.cy);
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const auto spans = [&] {
      return WidthOf(BoundsOf(field_)) == WidthOf(ClientOf(window_)) - 2 * Margin;
    };
    SettlesTo(spans);
    EXPECT_EQ(WidthOf(ClientOf(window_)) - 2 * Margin, WidthOf(BoundsOf(field_)));
  }

  PostMessageA(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, run_.WaitForExit());
}

}  // namespace
