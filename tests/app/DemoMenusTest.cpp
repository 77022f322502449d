// The program's own main window, opened in this process exactly as the
// entry opens it, driven by WM_COMMAND as the menus send it, and read back
// from the platform: the bar, the drop-downs, the marks, the About box,
// the size and place on screen, and the teardown on Exit and on close.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Application.h"
#include "DemoMenus.h"
#include "DestroyMenuCounter.h"
#include "MenuReadback.h"
#include "MessageBoxWatcher.h"
#include "TestWindows.h"

namespace {

const char AboutBoxCaption[] = "About ...";
const char AboutBoxText[] =
    "MenuDemo\r\rMenus built and changed at run time\r"
    "through a thin object layer over the Windows API.";
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr UINT ExitId = 200;
constexpr UINT TestId = 201;
constexpr UINT AboutId = 202;
constexpr UINT MarkedItems[] = {203, 204, 205, 206, 207};

// The executable's file name without directories and from the first dot
// on, worked out here independently of the product's own function.
std::string OwnBaseName() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string name(path);
  const size_t slash = name.find_last_of('\\');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

LRESULT Command(HWND window, UINT id, UINT code = 0, LPARAM control = 0) {
  return SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, code), control);
}

// fState of an item found by identifier anywhere in the menu, its
// drop-downs included.
UINT StateOrUnreadable(HMENU menu, UINT id) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  if (!GetMenuItemInfoA(menu, id, FALSE, &info)) return 0xFFFFFFFF;
  return info.fState;
}

// The identifiers among 203 to 207 whose item carries a mark.
std::set<UINT> MarkedIn(HMENU menu) {
  std::set<UINT> marked;
  for (UINT id : MarkedItems) {
    if (StateOrUnreadable(menu, id) & MFS_CHECKED) marked.insert(id);
  }
  return marked;
}

// WM_QUIT left in this thread's queue by OnMainDestroy; -1 if none.
int TakeQuitCode() {
  MSG message;
  if (!PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return -1;
  return static_cast<int>(message.wParam);
}

// The program's main window, opened as the entry opens it. However a test
// ends, the window and its objects are gone at the end of the scope, and so
// is the WM_QUIT that its destruction posts, so that no later modal loop
// (an About box of the next test) ends at once.
class DemoWindow {
 public:
  DemoWindow() {
    if (OpenMainWindow()) handle = MainWindow->Handle;
  }
  ~DemoWindow() {
    if (handle && IsWindow(handle)) DestroyWindow(handle);
    TakeQuitCode();
    PumpMessages();
  }
  DemoWindow(const DemoWindow&) = delete;
  DemoWindow& operator=(const DemoWindow&) = delete;

  HWND handle = nullptr;
};

class DemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = demo.handle;
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, GetMenu(window));
  }
  void TearDown() override {
    DestroyWindow(window);
    EXPECT_EQ(0, TakeQuitCode());
  }

  HMENU Bar() const { return GetMenu(window); }
  // The Option drop-down, read from the bar while it is in there.
  HMENU OptionDropDown() const { return ReadItem(Bar(), 2).submenu; }

  DemoWindow demo;
  HWND window = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(DemoWindowTest, CaptionAndClassAreTheExecutablesBaseName) {
  EXPECT_EQ(OwnBaseName(), CaptionOf(window));
  EXPECT_EQ(OwnBaseName(), ClassNameOf(window));
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(DemoWindowTest, BarStartsWithFileTestHelpAndNoOption) {
  const HMENU bar = Bar();
  EXPECT_EQ((Texts{"&File", "&Test!", "&Help"}), ItemTexts(bar));

  const ItemReadback file = ReadItem(bar, 0);
  const ItemReadback test = ReadItem(bar, 1);
  const ItemReadback help = ReadItem(bar, 2);
  EXPECT_EQ(300u, file.id);
  EXPECT_EQ(201u, test.id);
  EXPECT_EQ(nullptr, test.submenu);
  EXPECT_EQ(301u, help.id);
  ASSERT_TRUE(IsMenu(file.submenu));
  ASSERT_TRUE(IsMenu(help.submenu));
  EXPECT_EQ(Texts{"E&xit"}, ItemTexts(file.submenu));
  EXPECT_EQ(200u, ReadItem(file.submenu, 0).id);
  EXPECT_EQ(Texts{"&About.."}, ItemTexts(help.submenu));
  EXPECT_EQ(202u, ReadItem(help.submenu, 0).id);

  // Not in the bar, not even as a nested drop-down.
  for (UINT id : {203u, 204u, 205u, 206u, 207u, 208u, 209u, 302u, 1000u, 1001u}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(0xFFFFFFFF, StateOrUnreadable(bar, id));
  }
}

struct OptionItem {
  UINT id;
  UINT type;
  const char* text;  // null for separators and pictures
};

TEST_F(DemoWindowTest, OptionDropDownHoldsItsItemsInOrderAllUnmarked) {
  Command(window, TestId);
  ASSERT_EQ(4, GetMenuItemCount(Bar()));
  EXPECT_EQ(302u, ReadItem(Bar(), 2).id);
  const HMENU option = OptionDropDown();
  ASSERT_TRUE(IsMenu(option));

  const OptionItem expected[] = {
      {203, MFT_STRING, "Option&1"},   {204, MFT_STRING, "Option&2"},
      {208, MFT_SEPARATOR, nullptr},   {205, MFT_RADIOCHECK, "&Alpha"},
      {206, MFT_RADIOCHECK, "&Beta"},  {207, MFT_RADIOCHECK, "&Gamma"},
      {209, MFT_SEPARATOR, nullptr},   {1000, MFT_BITMAP, nullptr},
      {1001, MFT_BITMAP, nullptr},
  };
  ASSERT_EQ(static_cast<int>(sizeof expected / sizeof expected[0]), GetMenuItemCount(option));
  int position = 0;
  for (const OptionItem& row : expected) {
    SCOPED_TRACE(row.id);
    const ItemReadback item = ReadItem(option, position);
    ASSERT_TRUE(item.ok);
    EXPECT_EQ(row.id, item.id);
    EXPECT_EQ(row.type, item.type & (MFT_SEPARATOR | MFT_RADIOCHECK | MFT_BITMAP));
    EXPECT_EQ(0u, item.state & (MFS_CHECKED | MFS_DISABLED | MFS_GRAYED));
    if (row.text) {
      EXPECT_EQ(row.text, ItemText(option, position));
    }
    if (row.type == MFT_BITMAP) {
      // The picture is a real 100 by 100 bitmap: the resource was found.
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_BITMAP;
      ASSERT_TRUE(GetMenuItemInfoA(option, static_cast<UINT>(position), TRUE, &info));
      BITMAP picture{};
      ASSERT_EQ(static_cast<int>(sizeof picture), GetObjectA(info.hbmpItem, sizeof picture, &picture));
      EXPECT_EQ(100, picture.bmWidth);
      EXPECT_EQ(100, picture.bmHeight);
    }
    ++position;
  }
}

TEST_F(DemoWindowTest, TestInsertsRemovesAndReinsertsOptionKeepingMarks) {
  Command(window, TestId);
  EXPECT_EQ((Texts{"&File", "&Test!", "&Option", "&Help"}), ItemTexts(Bar()));
  const HMENU option = OptionDropDown();
  ASSERT_TRUE(IsMenu(option));
  Command(window, 203);
  Command(window, 206);
  ASSERT_EQ((std::set<UINT>{203, 206}), MarkedIn(Bar()));

  Command(window, TestId);
  EXPECT_EQ((Texts{"&File", "&Test!", "&Help"}), ItemTexts(Bar()));
  // Taken out, not destroyed: the drop-down and its marks live on.
  ASSERT_TRUE(IsMenu(option));
  EXPECT_EQ(9, GetMenuItemCount(option));
  EXPECT_EQ((std::set<UINT>{203, 206}), MarkedIn(option));

  Command(window, TestId);
  EXPECT_EQ((Texts{"&File", "&Test!", "&Option", "&Help"}), ItemTexts(Bar()));
  EXPECT_EQ(option, OptionDropDown());
  EXPECT_EQ((std::set<UINT>{203, 206}), MarkedIn(Bar()));

  Command(window, TestId);
  EXPECT_EQ((Texts{"&File", "&Test!", "&Help"}), ItemTexts(Bar()));
}

TEST_F(DemoWindowTest, CheckItemsToggleEachOnItsOwn) {
  Command(window, TestId);
  Command(window, 203);
  EXPECT_EQ((std::set<UINT>{203}), MarkedIn(Bar()));
  Command(window, 203);
  EXPECT_EQ((std::set<UINT>{}), MarkedIn(Bar()));

  Command(window, 204);
  Command(window, 203);
  EXPECT_EQ((std::set<UINT>{203, 204}), MarkedIn(Bar()));
  Command(window, 203);
  EXPECT_EQ((std::set<UINT>{204}), MarkedIn(Bar()));
}

TEST_F(DemoWindowTest, RadioMarkMovesWithinTheGroup) {
  Command(window, TestId);
  Command(window, 205);
  EXPECT_EQ((std::set<UINT>{205}), MarkedIn(Bar()));
  Command(window, 206);
  EXPECT_EQ((std::set<UINT>{206}), MarkedIn(Bar()));
  // A radio item chosen again keeps its mark.
  Command(window, 206);
  EXPECT_EQ((std::set<UINT>{206}), MarkedIn(Bar()));
  // The check items are outside the group.
  Command(window, 204);
  Command(window, 207);
  EXPECT_EQ((std::set<UINT>{204, 207}), MarkedIn(Bar()));
}

TEST_F(DemoWindowTest, MarksChangeWhileOptionIsOutOfTheBar) {
  Command(window, TestId);
  const HMENU option = OptionDropDown();
  Command(window, TestId);
  // No menu can send these now, but the handler does not depend on the bar.
  Command(window, 204);
  Command(window, 205);
  EXPECT_EQ((std::set<UINT>{204, 205}), MarkedIn(option));
}

// Where a WM_COMMAND comes from, as its notification code and LParam say.
enum class Sender {
  Menu,         // code 0, LParam 0
  Accelerator,  // code 1, LParam 0
  Control,      // code 0, LParam the control's handle
  // Code 1 with LParam 0xFFFFFFFF: the two add up to zero in 32 bits, yet
  // this is no menu selection.
  Wrapping,
};

// What each WM_COMMAND does to a window whose Option drop-down is in the
// bar with "Option&2" checked and "&Gamma" marked.
struct CommandCase {
  const char* name;
  UINT id;
  Sender sender;
  std::set<UINT> marked;
  bool optionInBar;
  int boxes;
  bool alive;
};

TEST(DemoCommandTest, OnlyMenuSelectionsMarkAndOnlyCodeZeroReachesTheStandardCommands) {
  const std::set<UINT> before{204, 207};
  const CommandCase cases[] = {
      {"203, menu", 203, Sender::Menu, {203, 204, 207}, true, 0, true},
      {"203, accelerator", 203, Sender::Accelerator, before, true, 0, true},
      {"203, control", 203, Sender::Control, before, true, 0, true},
      {"203, wrapping sum", 203, Sender::Wrapping, before, true, 0, true},
      {"204, menu", 204, Sender::Menu, {207}, true, 0, true},
      {"204, accelerator", 204, Sender::Accelerator, before, true, 0, true},
      {"205, menu", 205, Sender::Menu, {204, 205}, true, 0, true},
      {"205, accelerator", 205, Sender::Accelerator, before, true, 0, true},
      {"205, control", 205, Sender::Control, before, true, 0, true},
      {"205, wrapping sum", 205, Sender::Wrapping, before, true, 0, true},
      {"picture B1, menu", 1000, Sender::Menu, before, true, 0, true},
      {"picture B2, menu", 1001, Sender::Menu, before, true, 0, true},
      {"separator 208, menu", 208, Sender::Menu, before, true, 0, true},
      {"Option drop-down 302, menu", 302, Sender::Menu, before, true, 0, true},
      {"Test!, menu", TestId, Sender::Menu, before, false, 0, true},
      {"Test!, accelerator", TestId, Sender::Accelerator, before, true, 0, true},
      {"Test!, control", TestId, Sender::Control, before, false, 0, true},
      {"About, menu", AboutId, Sender::Menu, before, true, 1, true},
      {"About, accelerator", AboutId, Sender::Accelerator, before, true, 0, true},
      {"About, control", AboutId, Sender::Control, before, true, 1, true},
      {"Exit, accelerator", ExitId, Sender::Accelerator, before, true, 0, true},
      {"Exit, wrapping sum", ExitId, Sender::Wrapping, before, true, 0, true},
      {"Exit, control", ExitId, Sender::Control, before, false, 0, false},
  };
  for (const CommandCase& row : cases) {
    SCOPED_TRACE(row.name);
    DemoWindow demo;
    const HWND window = demo.handle;
    ASSERT_NE(nullptr, window);
    const HWND control = CreateWindowExA(0, "BUTTON", "control", WS_CHILD, 0, 0, 10, 10, window,
                                         nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, control);
    Command(window, TestId);
    Command(window, 204);
    Command(window, 207);
    const HMENU option = ReadItem(GetMenu(window), 2).submenu;
    ASSERT_EQ(before, MarkedIn(option));

    const UINT code = row.sender == Sender::Accelerator || row.sender == Sender::Wrapping ? 1 : 0;
    LPARAM lParam = 0;
    if (row.sender == Sender::Control) lParam = reinterpret_cast<LPARAM>(control);
    if (row.sender == Sender::Wrapping) lParam = static_cast<LPARAM>(static_cast<std::int32_t>(0xFFFFFFFF));

    MessageBoxWatcher watcher;
    Command(window, row.id, code, lParam);
    const int boxesDuringCall = watcher.Count();
    const std::vector<SeenBox> boxes = watcher.Stop();

    EXPECT_EQ(row.boxes, boxesDuringCall);
    ASSERT_EQ(static_cast<size_t>(row.boxes), boxes.size());
    for (const SeenBox& box : boxes) {
      EXPECT_EQ(AboutBoxCaption, box.caption);
      EXPECT_EQ(AboutBoxText, box.text);
      EXPECT_EQ(window, box.owner);
    }
    EXPECT_EQ(row.alive, IsWindow(window) != FALSE);
    if (IsWindow(window)) {
      EXPECT_EQ(row.marked, MarkedIn(option));
      EXPECT_EQ(row.optionInBar ? 4 : 3, GetMenuItemCount(GetMenu(window)));
      DestroyWindow(window);
    }
    EXPECT_EQ(0, TakeQuitCode());
  }
}

// How the window goes, and where the Option drop-down is at the time.
struct TeardownCase {
  const char* name;
  int testCommands;  // 0: never inserted, 1: in the bar, 2: taken out again
  bool byClose;      // WM_CLOSE, as the close box sends it, instead of Exit
};

TEST(DemoTeardownTest, EveryMenuIsDestroyedOnceByItsOwnerAndWmQuitZeroIsPosted) {
  const TeardownCase cases[] = {
      {"Exit, Option never inserted", 0, false},
      {"Exit, Option in the bar", 1, false},
      {"Exit, Option taken out again", 2, false},
      {"close, Option in the bar", 1, true},
      {"close, Option taken out again", 2, true},
  };
  for (const TeardownCase& row : cases) {
    SCOPED_TRACE(row.name);
    DestroyMenuCounter counter;
    ASSERT_TRUE(counter.Installed());
    DemoWindow demo;
    const HWND window = demo.handle;
    ASSERT_NE(nullptr, window);

    const HMENU bar = GetMenu(window);
    const HMENU file = ReadItem(bar, 0).submenu;
    const HMENU help = ReadItem(bar, 2).submenu;
    // Never in a menu yet, so the platform cannot name it: take the object's.
    const HMENU option = OptionMenu->Menu;
    for (int i = 0; i < row.testCommands; ++i) Command(window, TestId);
    ASSERT_EQ(row.testCommands == 1 ? 4 : 3, GetMenuItemCount(bar));
    if (row.testCommands == 1) {
      ASSERT_EQ(option, ReadItem(bar, 2).submenu);
    }
    for (HMENU menu : {bar, file, help, option}) ASSERT_TRUE(IsMenu(menu));

    if (row.byClose) {
      SendMessageA(window, WM_CLOSE, 0, 0);
    } else {
      Command(window, ExitId);
    }
    // Inside the call: nothing was pumped in between.
    EXPECT_FALSE(IsWindow(window));
    for (HMENU menu : {bar, file, help, option}) EXPECT_FALSE(IsMenu(menu));
    EXPECT_LE(counter.MaxCallsPerHandle(), 1);
    EXPECT_EQ(0, counter.DeadHandleCalls());
    // The window destroys its bar and the bar its drop-downs; the objects
    // destroy only what is theirs: the Option drop-down while out of the bar.
    EXPECT_EQ(0, counter.CallsFor(bar));
    EXPECT_EQ(0, counter.CallsFor(file));
    EXPECT_EQ(0, counter.CallsFor(help));
    EXPECT_EQ(row.testCommands == 1 ? 0 : 1, counter.CallsFor(option));

    EXPECT_EQ(0, TakeQuitCode());
  }
}

// The main window's size, place and visibility whenever the platform told
// it about a change, from creation on.
struct Sighting {
  UINT message;
  bool visible;  // already visible, or being shown by this message
  RECT window;
  RECT client;
};
std::vector<Sighting> sightings;
RECT createdAt{};
bool created = false;
std::string watchedClass;

LRESULT CALLBACK WatchMainWindow(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code != HC_ACTION || ClassNameOf(sent->hwnd) != watchedClass) {
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  if (sent->message == WM_CREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(sent->lParam);
    createdAt = {creation->x, creation->y, creation->x + creation->cx, creation->y + creation->cy};
    created = true;
  } else if (sent->message == WM_SHOWWINDOW || sent->message == WM_WINDOWPOSCHANGED) {
    // WM_SHOWWINDOW comes just before the window turns visible.
    const bool shown = sent->message == WM_SHOWWINDOW
                           ? sent->wParam != 0
                           : (reinterpret_cast<const WINDOWPOS*>(sent->lParam)->flags & SWP_SHOWWINDOW) != 0;
    Sighting seen{sent->message, shown || IsWindowVisible(sent->hwnd) != FALSE, {}, {}};
    GetWindowRect(sent->hwnd, &seen.window);
    GetClientRect(sent->hwnd, &seen.client);
    sightings.push_back(seen);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(DemoGeometryTest, FirstVisibleAt360By260ClientCentredNeverAtTheCreationDefaults) {
  ASSERT_EQ(ScreenWidth, GetSystemMetrics(SM_CXSCREEN));
  ASSERT_EQ(ScreenHeight, GetSystemMetrics(SM_CYSCREEN));
  sightings.clear();
  created = false;
  watchedClass = OwnBaseName();
  const HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchMainWindow, nullptr, GetCurrentThreadId());
  ASSERT_NE(nullptr, hook);
  DemoWindow demo;
  UnhookWindowsHookEx(hook);
  const HWND window = demo.handle;
  ASSERT_NE(nullptr, window);

  // Created at the defaults, so there was something to change.
  ASSERT_TRUE(created);
  EXPECT_EQ(200, createdAt.left);
  EXPECT_EQ(100, createdAt.top);
  EXPECT_EQ(300, createdAt.right - createdAt.left);
  EXPECT_EQ(200, createdAt.bottom - createdAt.top);

  int visibleSightings = 0;
  int hiddenChanges = 0;
  for (const Sighting& seen : sightings) {
    if (!seen.visible) {
      if (seen.message == WM_WINDOWPOSCHANGED) ++hiddenChanges;
      continue;
    }
    ++visibleSightings;
    SCOPED_TRACE(seen.message);
    EXPECT_EQ(360, seen.client.right - seen.client.left);
    EXPECT_EQ(260, seen.client.bottom - seen.client.top);
    const int width = seen.window.right - seen.window.left;
    const int height = seen.window.bottom - seen.window.top;
    EXPECT_EQ((ScreenWidth - width) / 2, seen.window.left);
    EXPECT_EQ((ScreenHeight - height) / 2, seen.window.top);
  }
  // Resized and moved while hidden, then shown.
  EXPECT_GE(hiddenChanges, 1);
  EXPECT_GE(visibleSightings, 1);

  ASSERT_TRUE(IsWindowVisible(window));
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(360, client.right);
  EXPECT_EQ(260, client.bottom);
  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_EQ((ScreenWidth - (frame.right - frame.left)) / 2, frame.left);
  EXPECT_EQ((ScreenHeight - (frame.bottom - frame.top)) / 2, frame.top);

  DestroyWindow(window);
  EXPECT_EQ(0, TakeQuitCode());
}

// The bitmap resources, as the program loads them: by name from the module.
struct PixelCase {
  int x;
  int y;
  COLORREF colour;
};

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 128, 0);
constexpr COLORREF White = RGB(255, 255, 255);

// Top-down 32-bit copy of a bitmap's pixels, as COLORREFs.
std::vector<COLORREF> PixelsOf(HBITMAP bitmap, int width, int height) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> raw(static_cast<size_t>(width) * height);
  const HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, height, raw.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != height) return {};
  std::vector<COLORREF> pixels;
  pixels.reserve(raw.size());
  for (DWORD value : raw) pixels.push_back(RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF));
  return pixels;
}

struct ResourceCase {
  const char* name;
  COLORREF ink;  // the one colour besides white
  std::vector<PixelCase> pixels;
};

TEST(DemoBitmapTest, ResourcesAre100By100PicturesOnWhite) {
  const ResourceCase cases[] = {
      {"B1",
       Red,
       {
           // Both strokes run corner to corner and cross in the middle.
           {0, 0, Red}, {99, 99, Red}, {99, 0, Red}, {0, 99, Red}, {50, 50, Red},
           {20, 20, Red}, {79, 20, Red}, {30, 70, Red}, {70, 70, Red},
           // 12 pixels along a row: six each side of the diagonal.
           {14, 20, Red}, {25, 20, Red}, {13, 20, White}, {26, 20, White},
           // Between and beside the strokes.
           {50, 5, White}, {50, 94, White}, {5, 50, White}, {94, 50, White}, {50, 30, White},
       }},
      {"B2",
       Green,
       {
           // The ring crosses the axes about 42 pixels from the centre.
           {92, 50, Green}, {7, 50, Green}, {50, 92, Green}, {50, 7, Green}, {79, 79, Green},
           {20, 20, Green},
           // Inside, outside and the corners.
           {50, 50, White}, {50, 30, White}, {97, 50, White}, {2, 50, White}, {0, 0, White},
           {99, 99, White}, {99, 0, White},
       }},
  };
  for (const ResourceCase& row : cases) {
    SCOPED_TRACE(row.name);
    const HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), row.name);
    ASSERT_NE(nullptr, bitmap);
    BITMAP picture{};
    ASSERT_EQ(static_cast<int>(sizeof picture), GetObjectA(bitmap, sizeof picture, &picture));
    EXPECT_EQ(100, picture.bmWidth);
    EXPECT_EQ(100, picture.bmHeight);
    const std::vector<COLORREF> pixels = PixelsOf(bitmap, 100, 100);
    ASSERT_EQ(100u * 100u, pixels.size());
    for (const PixelCase& pixel : row.pixels) {
      SCOPED_TRACE(testing::Message() << "(" << pixel.x << ", " << pixel.y << ")");
      EXPECT_EQ(pixel.colour, pixels[static_cast<size_t>(pixel.y) * 100 + pixel.x]);
    }
    // Nothing but the picture's colour and white.
    int inked = 0;
    int others = 0;
    for (COLORREF colour : pixels) {
      if (colour == row.ink) {
        ++inked;
      } else if (colour != White) {
        ++others;
      }
    }
    EXPECT_EQ(0, others);
    EXPECT_GT(inked, 1000);
    DeleteObject(bitmap);
  }
}

}  // namespace
