// Sizes and position of the main window object, read back through
// GetWindowRect and GetClientRect: the +1 counts, the client-size pair and
// centring on the 1024x768 screen.
#include <windows.h>

#include <string>
#include <vector>

#include "DebugOutput.h"
#include "WindowObjectFixture.h"

using namespace MenuDemo;

namespace {

// The plain distance between the edges, without the one that the object's own size readers add.
int Width(const RECT& r) {
  return r.right - r.left;
}
int Height(const RECT& r) {
  return r.bottom - r.top;
}

class ClientSizeTest : public WindowObjectTest {
 protected:
  // Null when Show gives no window, so each caller asserts the result before it uses Handle.
  TSDIMainWindow* ShowMain() {
    auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
    return Show(object) ? object : nullptr;
  }
};

// A window 300 wide must read as 301 through WindowWidth, and the client readers exceed
// GetClientRect by one in the same way.
TEST_F(ClientSizeTest, SizeReadersCountOneMore) {
  TSDIMainWindow* object = ShowMain();
  ASSERT_NE(nullptr, object);
  const struct {
    int width;
    int height;
  } sizes[] = {{300, 200}, {451, 333}, {222, 181}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    // SWP_NOMOVE makes the two zeros for the position ignored; only the size changes.
    ASSERT_TRUE(SetWindowPos(object->Handle, nullptr, 0, 0, size.width, size.height,
                             SWP_NOMOVE | SWP_NOZORDER));
    const RECT bounds = BoundsOf(object->Handle);
    const RECT client = ClientOf(object->Handle);
    // Ends the test if the system gave the window another width than the one asked for, such as
    // its minimum.
    ASSERT_EQ(size.width, Width(bounds));
    EXPECT_EQ(Width(bounds) + 1, object->WindowWidth());
    EXPECT_EQ(Height(bounds) + 1, object->WindowHeight());
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    EXPECT_EQ(client.right + 1, object->ClientWidth());
    EXPECT_EQ(client.bottom + 1, object->ClientHeight());
  }
}

// The order matters. For 360x260, the width call leaves the client area 359 wide and one row
// taller than before; the height call then sets 260 exactly and adds the missing column, which
// makes 360.
TEST_F(ClientSizeTest, WidthThenHeightGiveExactlyThatClientArea) {
  const struct {
    int width;
    int height;
  } cases[] = {{360, 260}, {200, 150}, {517, 301}};
  for (const auto& row : cases) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    TSDIMainWindow* object = ShowMain();
    ASSERT_NE(nullptr, object);
    const RECT before = BoundsOf(object->Handle);
    EXPECT_TRUE(object->SetClientWidth(row.width));
    EXPECT_TRUE(object->SetClientHeight(row.height));
    const RECT client = ClientOf(object->Handle);
    EXPECT_EQ(row.width, Width(client));
    EXPECT_EQ(row.height, Height(client));
    // Resizing keeps the top-left corner.
    const RECT after = BoundsOf(object->Handle);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    DestroyWindow(object->Handle);
  }
}

// Pins the side effect of each setter, on a fresh window each time so that neither result carries
// into the other. The exact result of the pair depends on both of these errors.
TEST_F(ClientSizeTest, EachAloneIsOffByOneItsOwnWay) {
  {
    SCOPED_TRACE("SetClientWidth alone");
    TSDIMainWindow* object = ShowMain();
    ASSERT_NE(nullptr, object);
    const RECT before = ClientOf(object->Handle);
    EXPECT_TRUE(object->SetClientWidth(360));
    const RECT after = ClientOf(object->Handle);
    // One short of the 360 asked for, while the untouched height grows by one.
    EXPECT_EQ(359, Width(after));
    EXPECT_EQ(Height(before) + 1, Height(after));
    DestroyWindow(object->Handle);
  }
  {
    SCOPED_TRACE("SetClientHeight alone");
    TSDIMainWindow* object = ShowMain();
    ASSERT_NE(nullptr, object);
    const RECT before = ClientOf(object->Handle);
    EXPECT_TRUE(object->SetClientHeight(260));
    const RECT after = ClientOf(object->Handle);
    // Unlike the width setter, this one hits its own size exactly; only the width drifts, by one.
    EXPECT_EQ(260, Height(after));
    EXPECT_EQ(Width(before) + 1, Width(after));
    DestroyWindow(object->Handle);
  }
}

// ClientSize is the client area's size, exactly, and SetClientSize gives it
// in one call, a menu bar that wraps anew at the width included.
TEST_F(ClientSizeTest, SetClientSizeGivesExactlyThatClientArea) {
  const struct {
    const char* name;
    int width;
    int height;
    int barItems;  // the menu bar's items, 0 for no bar
  } rows[] = {
      {"no bar", 360, 260, 0},
      {"no bar, odd sizes", 517, 301, 0},
      {"a bar of one row", 400, 200, 2},
      {"a bar that wraps at the width", 150, 120, 10},
      {"a bar that unwraps", 700, 150, 10},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TSDIMainWindow* object = ShowMain();
    ASSERT_NE(nullptr, object);
    const HWND window = object->Handle;
    if (row.barItems) {
      const HMENU bar = CreateMenu();
      for (int item = 0; item < row.barItems; ++item) {
        AppendMenuA(bar, MF_STRING, 100 + item, ("&Item" + std::to_string(item)).c_str());
      }
      ASSERT_TRUE(SetMenu(window, bar));  // the window destroys it
    }
    const RECT before = BoundsOf(window);
    EXPECT_TRUE(object->SetClientSize(row.width, row.height));
    const RECT client = ClientOf(window);
    EXPECT_EQ(row.width, Width(client));
    EXPECT_EQ(row.height, Height(client));
    const SIZE size = object->ClientSize();
    EXPECT_EQ(row.width, size.cx);
    EXPECT_EQ(row.height, size.cy);
    EXPECT_EQ(size.cx + 1, object->ClientWidth());
    EXPECT_EQ(size.cy + 1, object->ClientHeight());
    const RECT after = BoundsOf(window);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    DestroyWindow(window);
  }
}

TEST_F(ClientSizeTest, SetClientSizeRefusesANegativeSizeAndNeedsAWindow) {
  TSDIMainWindow* object = ShowMain();
  ASSERT_NE(nullptr, object);
  const RECT before = BoundsOf(object->Handle);
  DebugOutput debug;
  for (const SIZE size : {SIZE{-1, 100}, SIZE{100, -1}}) {
    SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    SetLastError(0);
    EXPECT_FALSE(object->SetClientSize(size.cx, size.cy));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
    EXPECT_EQ(std::vector<std::string>{"MenuDemo: refused: TSDIMainWindow::SetClientSize: a "
                                       "negative size\n"},
              debug.Take());
    const RECT after = BoundsOf(object->Handle);
    EXPECT_TRUE(EqualRect(&before, &after));
  }

  auto* unbound = new TSDIMainWindow(nullptr, UniqueTitle());
  EXPECT_EQ(0, unbound->ClientSize().cx);
  EXPECT_EQ(0, unbound->ClientSize().cy);
  EXPECT_FALSE(unbound->SetClientSize(100, 100));
  delete unbound;
}

// The application sizes its window from OnCreate, while the window is still
// being created; the object already has its handle there.
TEST_F(ClientSizeTest, SizingFromOnCreate) {
  auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
  // The lambda captures nothing, so it reaches the object through observed.current. It runs inside
  // Show, before the window handle is returned to the test.
  object->OnCreate = [](MessageRecord&) {
    auto* main = static_cast<TSDIMainWindow*>(observed.current);
    main->SetClientWidth(360);
    main->SetClientHeight(260);
    // Centring comes last because the position is worked out from the window's size; a later
    // resize keeps the top-left corner and would leave the window off centre.
    main->CenterOnScreen();
  };
  HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  const RECT client = ClientOf(window);
  EXPECT_EQ(360, Width(client));
  EXPECT_EQ(260, Height(client));
  const RECT bounds = BoundsOf(window);
  // Worked out from the measured bounds, since the frame around a 360x260 client area can differ
  // between systems. A window 376 wide, for example, would start at 324.
  EXPECT_EQ((1024 - Width(bounds)) / 2, bounds.left);
  EXPECT_EQ((768 - Height(bounds)) / 2, bounds.top);
}

TEST_F(ClientSizeTest, CenterOnScreen) {
  // The fixed positions expected below, 362 and 284, hold only on a screen of this size.
  ASSERT_EQ(1024, GetSystemMetrics(SM_CXSCREEN));
  ASSERT_EQ(768, GetSystemMetrics(SM_CYSCREEN));
  ASSERT_EQ(96u, ScreenDpi()) << "the sizes below are those of a 96-DPI session";
  TSDIMainWindow* object = ShowMain();
  ASSERT_NE(nullptr, object);
  // 300x200 as created: (1024 - 300) / 2 and (768 - 200) / 2.
  ASSERT_EQ(300, Width(BoundsOf(object->Handle)));
  ASSERT_EQ(200, Height(BoundsOf(object->Handle)));
  EXPECT_TRUE(object->CenterOnScreen());
  const RECT bounds = BoundsOf(object->Handle);
  EXPECT_EQ(362, bounds.left);
  EXPECT_EQ(284, bounds.top);

  // Never shown, so it has no window to move or size: each call must answer false, and the test
  // deletes the object itself.
  auto* unbound = new TSDIMainWindow(nullptr, UniqueTitle());
  EXPECT_FALSE(unbound->CenterOnScreen());
  EXPECT_FALSE(unbound->SetClientWidth(100));
  EXPECT_FALSE(unbound->SetClientHeight(100));
  delete unbound;
}

}  // namespace
