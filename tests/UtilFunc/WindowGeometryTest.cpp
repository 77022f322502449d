// Moving, resizing and centring real top-level windows, read back through
// GetWindowRect on the session's 1024x768 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <MenuDemo/WindowGeometry.h>

#include "TestWindows.h"

using namespace MenuDemo;

namespace {

const char GeometryClass[] = "WindowGeometryTestWindow";

// Windows of any style and size, on a class of their own; destroyed with
// the fixture.
class WindowGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = GeometryClass;
    RegisterClassA(&windowClass);  // fails harmlessly from the second test on
  }
  void TearDown() override {
    for (HWND window : windows_)
      if (IsWindow(window)) DestroyWindow(window);
  }

  HWND Create(DWORD style, int x, int y, int width, int height, bool shown = true) {
    HWND window =
        CreateWindowExA(0, GeometryClass, "geometry", style | (shown ? WS_VISIBLE : 0), x, y, width,
                        height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    windows_.push_back(window);
    return window;
  }

 private:
  std::vector<HWND> windows_;
};

TEST_F(WindowGeometryTest, MoveWindowToKeepsSize) {
  HWND window = Create(WS_OVERLAPPEDWINDOW, 50, 60, 300, 200);
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(MoveWindowTo(window, 123, 77));
  const RECT bounds = BoundsOf(window);
  EXPECT_EQ(123, bounds.left);
  EXPECT_EQ(77, bounds.top);
  EXPECT_EQ(300, bounds.right - bounds.left);
  EXPECT_EQ(200, bounds.bottom - bounds.top);

  // Off the screen's top-left is still a position like any other.
  EXPECT_TRUE(MoveWindowTo(window, -40, -30));
  EXPECT_EQ(-40, BoundsOf(window).left);
  EXPECT_EQ(-30, BoundsOf(window).top);
  EXPECT_EQ(300, BoundsOf(window).right - BoundsOf(window).left);
}

TEST_F(WindowGeometryTest, ResizeWindowKeepsPosition) {
  HWND window = Create(WS_OVERLAPPEDWINDOW, 50, 60, 300, 200);
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(ResizeWindow(window, 410, 255));
  const RECT bounds = BoundsOf(window);
  EXPECT_EQ(50, bounds.left);
  EXPECT_EQ(60, bounds.top);
  EXPECT_EQ(410, bounds.right - bounds.left);
  EXPECT_EQ(255, bounds.bottom - bounds.top);
}

TEST_F(WindowGeometryTest, InvalidHandleGivesFalse) {
  HWND gone = Create(WS_OVERLAPPEDWINDOW, 50, 60, 300, 200);
  ASSERT_NE(nullptr, gone);
  DestroyWindow(gone);
  ASSERT_FALSE(IsWindow(gone));

  const struct {
    const char* name;
    std::function<bool(HWND)> operation;
  } operations[] = {
      {"MoveWindowTo", [](HWND w) { return MoveWindowTo(w, 10, 10); }},
      {"ResizeWindow", [](HWND w) { return ResizeWindow(w, 100, 100); }},
      {"CenterWindow", [](HWND w) { return CenterWindow(w); }},
  };
  const struct {
    const char* name;
    HWND window;
  } handles[] = {{"null", nullptr}, {"destroyed", gone}};
  for (const auto& operation : operations) {
    for (const auto& handle : handles) {
      SCOPED_TRACE(std::string(operation.name) + " on " + handle.name);
      EXPECT_FALSE(operation.operation(handle.window));
    }
  }
}

// A pop-up has no frame, so its client rectangle is its whole size; a
// framed window's is smaller. A window that is gone reads as all zero.
TEST_F(WindowGeometryTest, BoundsReadTheWindowAndClientRectangles) {
  HWND popup = Create(WS_POPUP, 70, 80, 250, 150);
  HWND framed = Create(WS_OVERLAPPEDWINDOW, 70, 80, 250, 150);
  HWND gone = Create(WS_POPUP, 70, 80, 250, 150);
  ASSERT_NE(nullptr, popup);
  ASSERT_NE(nullptr, framed);
  ASSERT_NE(nullptr, gone);
  DestroyWindow(gone);

  const RECT outer = WindowBounds(popup);
  EXPECT_EQ(70, outer.left);
  EXPECT_EQ(80, outer.top);
  EXPECT_EQ(320, outer.right);
  EXPECT_EQ(230, outer.bottom);
  const RECT inner = ClientBounds(popup);
  EXPECT_EQ(0, inner.left);
  EXPECT_EQ(0, inner.top);
  EXPECT_EQ(250, inner.right);
  EXPECT_EQ(150, inner.bottom);

  EXPECT_EQ(250, WindowBounds(framed).right - WindowBounds(framed).left);
  EXPECT_LT(ClientBounds(framed).right, 250);
  EXPECT_LT(ClientBounds(framed).bottom, 150);

  for (const RECT& zero : {WindowBounds(gone), ClientBounds(gone), WindowBounds(nullptr)}) {
    EXPECT_EQ(0, zero.left);
    EXPECT_EQ(0, zero.top);
    EXPECT_EQ(0, zero.right);
    EXPECT_EQ(0, zero.bottom);
  }
}

struct CenterCase {
  const char* name;
  DWORD style;
  int width;
  int height;
  int x;
  int y;
};

TEST_F(WindowGeometryTest, CenterWindowOnTheScreen) {
  ASSERT_EQ(1024, GetSystemMetrics(SM_CXSCREEN));
  ASSERT_EQ(768, GetSystemMetrics(SM_CYSCREEN));
  // Pop-ups without a sizing frame keep sizes larger than the screen, which
  // is what the negative rows need.
  const CenterCase cases[] = {
      {"framed 300x200", WS_OVERLAPPEDWINDOW, 300, 200, 362, 284},
      {"odd margins 301x201", WS_POPUP, 301, 201, 361, 283},
      {"exactly the screen", WS_POPUP, 1024, 768, 0, 0},
      // (1024 - 1225) / 2 is -100.5: toward zero gives -100, flooring -101.
      {"wider than the screen", WS_POPUP, 1225, 200, -100, 284},
      // (768 - 901) / 2 is -66.5.
      {"taller than the screen", WS_POPUP, 1024, 901, 0, -66},
      // -1 / 2 is 0, not -1.
      {"one pixel too big", WS_POPUP, 1025, 769, 0, 0},
  };
  for (const CenterCase& row : cases) {
    SCOPED_TRACE(row.name);
    HWND window = Create(row.style, 10, 20, row.width, row.height);
    ASSERT_NE(nullptr, window);
    const RECT before = BoundsOf(window);
    ASSERT_EQ(row.width, before.right - before.left);
    ASSERT_EQ(row.height, before.bottom - before.top);

    EXPECT_TRUE(CenterWindow(window));
    const RECT after = BoundsOf(window);
    EXPECT_EQ(row.x, after.left);
    EXPECT_EQ(row.y, after.top);
    EXPECT_EQ(row.width, after.right - after.left);
    EXPECT_EQ(row.height, after.bottom - after.top);
    DestroyWindow(window);
  }
}

// Whether the watched window was told that it became the active one.
HWND activationWatched = nullptr;
bool activated = false;

LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->hwnd == activationWatched && sent->message == WM_ACTIVATE &&
      LOWORD(sent->wParam) != WA_INACTIVE) {
    activated = true;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A shown window that is moved or resized becomes the active one, as with
// any SetWindowPos that does not say otherwise; one not shown yet stays
// hidden and inactive, since its showing activates it. Told by the
// window's own WM_ACTIVATE during the call, which another program taking
// the screen's front afterwards cannot undo.
TEST_F(WindowGeometryTest, OnlyAShownWindowIsActivatedByAMoveOrResize) {
  const struct {
    const char* name;
    std::function<bool(HWND)> operation;
  } operations[] = {
      {"MoveWindowTo", [](HWND w) { return MoveWindowTo(w, 40, 30); }},
      {"ResizeWindow", [](HWND w) { return ResizeWindow(w, 350, 240); }},
      {"CenterWindow", [](HWND w) { return CenterWindow(w); }},
  };
  const HHOOK hook =
      SetWindowsHookExA(WH_CALLWNDPROC, WatchActivation, nullptr, GetCurrentThreadId());
  ASSERT_NE(nullptr, hook);
  // Gone with the test however it ends.
  const struct Unhook {
    HHOOK hook;
    ~Unhook() { UnhookWindowsHookEx(hook); }
  } unhook{hook};
  for (const auto& operation : operations) {
    for (const bool shown : {false, true}) {
      SCOPED_TRACE(std::string(operation.name) +
                   (shown ? " on a shown window" : " on a hidden one"));
      const HWND front = Create(WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
      const HWND target = Create(WS_OVERLAPPEDWINDOW, 50, 60, 300, 200, shown);
      ASSERT_NE(nullptr, front);
      ASSERT_NE(nullptr, target);
      SetForegroundWindow(front);
      ASSERT_NE(target, GetActiveWindow());
      activationWatched = target;
      activated = false;
      EXPECT_TRUE(operation.operation(target));
      activationWatched = nullptr;
      EXPECT_EQ(shown, activated);
      EXPECT_EQ(shown, IsWindowVisible(target) != FALSE);
      if (!shown) {
        EXPECT_NE(target, GetActiveWindow());
      }
      DestroyWindow(target);
      DestroyWindow(front);
    }
  }
}

}  // namespace
