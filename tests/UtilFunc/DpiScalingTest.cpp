// Sizes given for 96 DPI scaled to other DPIs, and the DPI a window has:
// its own where the system says it, else the screen's, never 0.
#include <gtest/gtest.h>

#include <windows.h>

#include <MenuDemo/DpiScaling.h>

#include "TestWindows.h"
#include "WindowDpiOverride.h"

using namespace MenuDemo;

namespace {

struct ScaleCase {
  int size;
  UINT dpi;
  int scaled;
};

TEST(DpiScalingTest, ScalesToTheNearestPixelAndLeaves96DpiAlone) {
  const ScaleCase cases[] = {
      {360, 96, 360},
      {260, 96, 260},
      {1, 96, 1},
      {360, 144, 540},
      {260, 144, 390},
      {100, 144, 150},
      {300, 144, 450},
      {100, 120, 125},
      {100, 192, 200},
      // Halves round up: 1.5 and 2.5 pixels.
      {1, 144, 2},
      {5, 144, 8},
      // Below one half: 0.75 and 1.25 pixels.
      {1, 72, 1},
      {1, 120, 1},
      {0, 144, 0},
  };
  for (const ScaleCase& row : cases) {
    SCOPED_TRACE(testing::Message() << row.size << " at " << row.dpi << " DPI");
    EXPECT_EQ(row.scaled, ScaleToDpi(row.size, row.dpi));
  }
}

TEST(DpiScalingTest, AWindowHasTheScreensDpiAndANullOrDeadOneToo) {
  const UINT screen = ScreenDpi();
  ASSERT_EQ(SessionDpi(), screen);
  const HWND window = CreatePlainWindow();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(screen, WindowDpi(window));
  DestroyWindow(window);
  EXPECT_EQ(screen, WindowDpi(window));
  EXPECT_EQ(screen, WindowDpi(nullptr));
}

// Whatever the platform answers for a window, the sizes are made for a DPI
// the system lays out at, 96 to 480: 9600 would ask for pictures of 400 MB.
TEST(DpiScalingTest, AWindowsDpiIsKeptWithinTheRangeTheSystemSupports) {
  const struct {
    UINT answered;  // by the platform for the window
    UINT expected;  // 0: the screen's, as for a window without a DPI
  } cases[] = {
      {96, 96},     {144, 144},        {480, 480}, {481, 480}, {9600, 480},
      {65535, 480}, {0xFFFFFFFF, 480}, {95, 96},   {1, 96},    {0, 0},
  };
  WindowDpiOverride override;
  ASSERT_TRUE(override.Installed());
  const HWND window = CreatePlainWindow();
  ASSERT_NE(nullptr, window);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.answered);
    override.Set(window, row.answered);
    EXPECT_EQ(row.expected ? row.expected : ScreenDpi(), WindowDpi(window));
  }
  DestroyWindow(window);
}

}  // namespace
