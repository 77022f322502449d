// Background fill of a window's client rectangle on a caller's DC, read back
// pixel by pixel from a memory bitmap, and the system face colour.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <MenuDemo/Background.h>
#include <MenuDemo/WindowGeometry.h>

#include "ImportSlot.h"
#include "MemoryCanvas.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

const COLORREF Sentinel = RGB(0x5a, 0xa5, 0x3c);
// Room around the client rectangle, so an overreaching fill shows.
const int Margin = 20;

class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreatePlainWindow();
    ASSERT_NE(nullptr, window_);
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  RECT Client() const {
    RECT client{};
    GetClientRect(window_, &client);
    return client;
  }

  HWND window_ = nullptr;
};

// Every pixel of the client rectangle has the colour and none outside it.
void ExpectFilledExactly(const MemoryCanvas& canvas, const RECT& client, COLORREF colour) {
  const int right = client.right - 1;
  const int bottom = client.bottom - 1;
  const struct {
    int x, y;
    COLORREF expected;
  } probes[] = {
      {0, 0, colour},
      {right, 0, colour},
      {0, bottom, colour},
      {right, bottom, colour},
      {right / 2, bottom / 2, colour},
      {right + 1, 0, Sentinel},
      {0, bottom + 1, Sentinel},
      {right + 1, bottom + 1, Sentinel},
  };
  for (const auto& probe : probes) {
    SCOPED_TRACE("pixel (" + std::to_string(probe.x) + ", " + std::to_string(probe.y) + ")");
    EXPECT_EQ(Hex(probe.expected), Hex(canvas.Pixel(probe.x, probe.y)));
  }
}

TEST_F(BackgroundTest, FillsTheWholeClientRectangleAndNothingElse) {
  const RECT client = Client();
  ASSERT_GT(client.right, 0);
  ASSERT_GT(client.bottom, 0);
  MemoryCanvas canvas(client.right + Margin, client.bottom + Margin, Sentinel);
  ASSERT_TRUE(canvas.Valid());

  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(1, 2, 3),
                              RGB(254, 128, 7)};
  for (COLORREF colour : colours) {
    SCOPED_TRACE("colour " + Hex(colour));
    canvas.Fill(Sentinel);
    EXPECT_EQ(1, PaintBackground(window_, colour, canvas.Dc()));
    ExpectFilledExactly(canvas, client, colour);
  }
}

TEST_F(BackgroundTest, FollowsTheClientRectangleAtEachCall) {
  const RECT large = Client();
  MemoryCanvas canvas(large.right + Margin, large.bottom + Margin, Sentinel);
  ASSERT_TRUE(canvas.Valid());
  EXPECT_EQ(1, PaintBackground(window_, RGB(10, 20, 30), canvas.Dc()));

  ASSERT_TRUE(ResizeWindow(window_, 200, 150));
  const RECT small = Client();
  ASSERT_LT(small.right, large.right);
  ASSERT_LT(small.bottom, large.bottom);
  canvas.Fill(Sentinel);
  EXPECT_EQ(1, PaintBackground(window_, RGB(200, 100, 50), canvas.Dc()));
  ExpectFilledExactly(canvas, small, RGB(200, 100, 50));
}

TEST_F(BackgroundTest, LeavesTheDcBrushAlone) {
  MemoryCanvas canvas(50, 50, Sentinel);
  ASSERT_TRUE(canvas.Valid());
  HGDIOBJ brushBefore = GetCurrentObject(canvas.Dc(), OBJ_BRUSH);
  PaintBackground(window_, RGB(9, 8, 7), canvas.Dc());
  EXPECT_EQ(brushBefore, GetCurrentObject(canvas.Dc(), OBJ_BRUSH));
}

// A brush kept per call would exhaust the process's GDI handles long before
// this many calls; after them, brushes can still be made and fills still
// work.
TEST_F(BackgroundTest, ReleasesItsBrush) {
  MemoryCanvas canvas(40, 40, Sentinel);
  ASSERT_TRUE(canvas.Valid());
  for (int call = 0; call < 70000; ++call)
    PaintBackground(window_, RGB(call & 0xff, 1, 2), canvas.Dc());
  HBRUSH probe = CreateSolidBrush(RGB(3, 4, 5));
  EXPECT_NE(nullptr, probe);
  DeleteObject(probe);
  canvas.Fill(Sentinel);
  PaintBackground(window_, RGB(90, 80, 70), canvas.Dc());
  EXPECT_EQ(Hex(RGB(90, 80, 70)), Hex(canvas.Pixel(0, 0)));
}

TEST_F(BackgroundTest, ReturnsOneWhateverFails) {
  MemoryCanvas canvas(60, 60, Sentinel);
  ASSERT_TRUE(canvas.Valid());
  const struct {
    const char* name;
    HWND window;
    HDC dc;
  } cases[] = {
      {"null DC", window_, nullptr},
      {"null window", nullptr, canvas.Dc()},
      {"both null", nullptr, nullptr},
      {"DC that is not a DC", window_, reinterpret_cast<HDC>(static_cast<INT_PTR>(0x1234))},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(1, PaintBackground(row.window, RGB(1, 1, 1), row.dc));
  }
  // Without a window there is no client rectangle to fill.
  EXPECT_EQ(Hex(Sentinel), Hex(canvas.Pixel(0, 0)));
}

TEST_F(BackgroundTest, PaintsOnTheWindowsOwnDc) {
  HDC dc = GetDC(window_);
  ASSERT_NE(nullptr, dc);
  EXPECT_EQ(1, PaintBackground(window_, RGB(0, 128, 255), dc));
  const RECT client = Client();
  EXPECT_EQ(Hex(RGB(0, 128, 255)), Hex(GetPixel(dc, client.right / 2, client.bottom / 2)));
  EXPECT_EQ(Hex(RGB(0, 128, 255)), Hex(GetPixel(dc, client.right - 1, client.bottom - 1)));
  ReleaseDC(window_, dc);
}

// What GetSysColor answered this executable for the face colour, call by
// call, while counting.
std::vector<COLORREF> faceReads;
const ImportPatch* sysColorPatch = nullptr;

DWORD WINAPI CountingGetSysColor(int index) {
  const DWORD colour = sysColorPatch->Real<DWORD(WINAPI*)(int)>()(index);
  if (index == COLOR_BTNFACE) faceReads.push_back(colour);
  return colour;
}

TEST(ButtonFaceColorTest, IsTheSystemFaceColourReadAtEachCall) {
  EXPECT_EQ(Hex(GetSysColor(COLOR_BTNFACE)), Hex(ButtonFaceColor()));

  // The system colours may change at any time: each call asks the platform
  // and answers what it said, never a colour kept from before.
  faceReads.clear();
  std::vector<COLORREF> answers;
  {
    ImportPatch patch("user32.dll", "GetSysColor", reinterpret_cast<void*>(&CountingGetSysColor));
    sysColorPatch = &patch;
    ASSERT_TRUE(patch.Installed());
    for (int call = 0; call < 3; ++call) answers.push_back(ButtonFaceColor());
  }
  EXPECT_EQ(faceReads, answers);
}

}  // namespace
