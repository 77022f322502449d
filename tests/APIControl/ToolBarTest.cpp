// A toolbar made from a command table, as the platform's control shows it:
// each button's state follows its row's after a change, asked in the loop's
// idle time (TB_GETSTATE, TB_ISBUTTONENABLED, and the colour a disabled
// button no longer draws), a click runs the command, the tooltips carry
// label and help, and the pictures are the DPI's.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <MenuDemo/DpiScaling.h>
#include <MenuDemo/IdleTime.h>
#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/TToolBar.h>

#include "MemoryCanvas.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

struct Document {
  bool changed = false;
  bool wrap = false;
  bool selection = false;
  int opened = 0;
  int saved = 0;
};

enum : UINT { Open = 400, Save, Cut, Wrap, Close };

constexpr TCommandTable<Document>::Row Rows[] = {
    {0, "&File"},
    {Open, "&Open...", 'O', FCONTROL, "Opens a file", [](Document& d) { ++d.opened; }},
    {Save, "&Save", 'S', FCONTROL, "Saves the file", [](Document& d) { ++d.saved; },
     [](const Document& d) { return d.changed; }},
    {Close, "&Close", 0, 0, nullptr, [](Document&) {}},
    {0, "&Edit"},
    {Cut, "Cu&t", 0, 0, nullptr, [](Document&) {}, [](const Document& d) { return d.selection; }},
    {0, "&View"},
    {Wrap, "&Wrap && fill", 0, 0, "Breaks long lines", [](Document& d) { d.wrap = !d.wrap; },
     nullptr, [](const Document& d) { return d.wrap; }},
};
constexpr TCommandTable<Document> Table(Rows);

constexpr TToolButton Buttons[] = {{Open, STD_FILEOPEN},
                                   {Save, STD_FILESAVE},
                                   {0},
                                   {Cut, STD_CUT},
                                   {Wrap, ViewPicture(VIEW_LIST)}};

// A window with the table's commands on `document` and its toolbar.
struct Window {
  explicit Window(Document& document) {
    object = new TAPIWindow2(nullptr, "toolbar test");
    if (!object->CreateAndShow()) return;
    handle = object->Handle;
    Table.AddCommands(*object, document);
    bar = NewToolBar(*object, Table, Buttons);
  }
  ~Window() {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
  TAPIWindow2* object = nullptr;  // owned by its window
  HWND handle = nullptr;
  TToolBar* bar = nullptr;  // the window's, deleted at its end
};

// The button's state bits as the control answers them.
struct Shown {
  bool enabled;
  bool checked;
  bool operator==(const Shown& other) const {
    return enabled == other.enabled && checked == other.checked;
  }
};

Shown ShownBy(HWND control, UINT id) {
  return {SendMessageA(control, TB_ISBUTTONENABLED, id, 0) != 0,
          SendMessageA(control, TB_ISBUTTONCHECKED, id, 0) != 0};
}

// The pixels of the button that are neither grey nor near it: what a
// disabled button, drawn embossed in the system's greys, has none of.
int ColouredPixels(HWND control, UINT id) {
  RECT button{};
  const LRESULT index = SendMessageA(control, TB_COMMANDTOINDEX, id, 0);
  if (!SendMessageA(control, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button))) return -1;
  RECT client{};
  GetClientRect(control, &client);
  MemoryCanvas canvas(client.right, client.bottom, RGB(255, 255, 255));
  SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()),
               PRF_CLIENT | PRF_ERASEBKGND);
  int coloured = 0;
  for (int y = button.top; y < button.bottom; ++y) {
    for (int x = button.left; x < button.right; ++x) {
      const COLORREF pixel = canvas.Pixel(x, y);
      const int r = GetRValue(pixel), g = GetGValue(pixel), b = GetBValue(pixel);
      const int high = std::max(r, std::max(g, b)), low = std::min(r, std::min(g, b));
      if (high - low > 48) ++coloured;
    }
  }
  return coloured;
}

// The steps the idle handler below takes, one each time the loop is idle:
// it reads what the toolbar shows, then makes the next change and posts a
// message, so that the next idle time comes; the last step ends the window
// and the loop.
struct Step {
  const char* name;
  void (*change)(Document& document);
  Shown open, save, cut, wrap;
};

const Step Steps[] = {
    {"as made", [](Document&) {}, {true, false}, {false, false}, {false, false}, {true, false}},
    {"changed",
     [](Document& d) { d.changed = true; },
     {true, false},
     {true, false},
     {false, false},
     {true, false}},
    {"a selection and wrap",
     [](Document& d) {
       d.selection = true;
       d.wrap = true;
     },
     {true, false},
     {true, false},
     {true, false},
     {true, true}},
    {"saved, no selection, no wrap",
     [](Document& d) { d.changed = d.selection = d.wrap = false; },
     {true, false},
     {false, false},
     {false, false},
     {true, false}},
};
constexpr int StepCount = sizeof Steps / sizeof Steps[0];

struct Walk {
  Window* window = nullptr;
  Document* document = nullptr;
  int step = 0;
  int idleRuns = 0;
  std::vector<Shown> seen[StepCount];
  int colouredSave[StepCount] = {};
};

void TakeStep(void* data) {
  Walk& walk = *static_cast<Walk*>(data);
  ++walk.idleRuns;
  const HWND control = walk.window->bar->Control;
  for (UINT id : {Open, Save, Cut, Wrap}) walk.seen[walk.step].push_back(ShownBy(control, id));
  walk.colouredSave[walk.step] = ColouredPixels(control, Save);
  if (++walk.step < StepCount) {
    Steps[walk.step].change(*walk.document);
    // Any message: the idle time after it asks the state again.
    PostMessageA(walk.window->handle, WM_NULL, 0, 0);
    return;
  }
  RemoveIdleHandler(&TakeStep, data);
  DestroyWindow(walk.window->handle);
  PostQuitMessage(0);
}

TEST(ToolBarTest, ButtonsFollowTheirRowsStateInTheLoopsIdleTime) {
  Document document;
  Window window(document);
  ASSERT_NE(nullptr, window.bar);
  Walk walk;
  walk.window = &window;
  walk.document = &document;
  ASSERT_TRUE(AddIdleHandler(&TakeStep, &walk));
  EXPECT_EQ(0, RunMessageLoop());
  ASSERT_EQ(StepCount, walk.step);
  for (int at = 0; at < StepCount; ++at) {
    const Step& step = Steps[at];
    SCOPED_TRACE(step.name);
    const std::vector<Shown> expected{step.open, step.save, step.cut, step.wrap};
    EXPECT_TRUE(expected == walk.seen[at]);
    // A disabled button draws in greys alone; an enabled one in colour.
    if (step.save.enabled) {
      EXPECT_GT(walk.colouredSave[at], 0);
    } else {
      EXPECT_EQ(0, walk.colouredSave[at]);
    }
  }
  // Once for each batch: the posted message of each step, and the first.
  EXPECT_EQ(StepCount, walk.idleRuns);
}

TEST(ToolBarTest, TheStateBitsAreTheControlsOwnAndTheRestAreKept) {
  Document document;
  Window window(document);
  ASSERT_NE(nullptr, window.bar);
  const HWND control = window.bar->Control;
  // The control's own states beside them (here: hidden) are left alone.
  const LRESULT before = SendMessageA(control, TB_GETSTATE, Save, 0);
  EXPECT_EQ(0, before & TBSTATE_ENABLED);
  SendMessageA(control, TB_SETSTATE, Save, MAKELPARAM(before | TBSTATE_WRAP, 0));
  document.changed = true;
  window.bar->ShowState();
  const LRESULT after = SendMessageA(control, TB_GETSTATE, Save, 0);
  EXPECT_EQ(TBSTATE_ENABLED | TBSTATE_WRAP, after & (TBSTATE_ENABLED | TBSTATE_WRAP));
}

// A click as the mouse makes it, at the button's middle.
void Click(HWND control, UINT id) {
  RECT button{};
  const LRESULT index = SendMessageA(control, TB_COMMANDTOINDEX, id, 0);
  SendMessageA(control, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button));
  const LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  SendMessageA(control, WM_MOUSEMOVE, 0, at);
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(control, WM_LBUTTONUP, 0, at);
}

TEST(ToolBarTest, AClickRunsTheCommandUnlessItIsDisabled) {
  Document document;
  Window window(document);
  ASSERT_NE(nullptr, window.bar);
  const HWND control = window.bar->Control;
  Click(control, Open);
  EXPECT_EQ(1, document.opened);
  Click(control, Save);
  EXPECT_EQ(0, document.saved) << "Save is disabled";
  document.changed = true;
  window.bar->ShowState();
  Click(control, Save);
  EXPECT_EQ(1, document.saved);
  Click(control, Wrap);
  EXPECT_TRUE(document.wrap);
}

TEST(ToolBarTest, EachTooltipIsTheLabelAndTheHelp) {
  Document document;
  Window window(document);
  ASSERT_NE(nullptr, window.bar);
  const HWND control = window.bar->Control;
  const HWND tips = reinterpret_cast<HWND>(SendMessageA(control, TB_GETTOOLTIPS, 0, 0));
  ASSERT_NE(nullptr, tips);
  const struct {
    UINT id;
    const char* text;
  } rows[] = {
      {Open, "Open...\nOpens a file"},
      {Save, "Save\nSaves the file"},
      {Cut, "Cut"},
      {Wrap, "Wrap & fill\nBreaks long lines"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    char text[TToolBar::MostTipText];
    std::memset(text, 0, sizeof text);
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = control;
    tool.uId = row.id;
    tool.lpszText = text;
    SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(row.text, text);
  }
}

TEST(ToolBarTest, ThePicturesAreTheWindowsDpisAndAForgedDpiChangeMakesNothingAnew) {
  Document document;
  Window window(document);
  ASSERT_NE(nullptr, window.bar);
  ASSERT_EQ(SessionDpi(), ScreenDpi());
  EXPECT_EQ(WindowDpi(window.handle), window.bar->Dpi());
  const HWND control = window.bar->Control;
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(control, TB_GETIMAGELIST, 0, 0));
  int width = 0, height = 0;
  ASSERT_TRUE(ImageList_GetIconSize(images, &width, &height));
  const int side = window.bar->Dpi() >= 120 ? 24 : 16;
  EXPECT_EQ(side, width);
  EXPECT_EQ(side, height);
  // Anyone may post it, with any DPI: the window's own has not changed.
  RECT suggested{0, 0, 900, 700};
  SendMessageA(window.handle, WM_DPICHANGED, MAKEWPARAM(192, 192),
               reinterpret_cast<LPARAM>(&suggested));
  PostMessageA(window.handle, WM_DPICHANGED, MAKEWPARAM(192, 192), 0);
  PumpMessages();
  EXPECT_EQ(control, window.bar->Control);
  EXPECT_TRUE(IsWindow(control));
}

TEST(ToolBarTest, ButtonsThatCannotBeAreRefused) {
  Document document;
  TAPIWindow2* object = new TAPIWindow2(nullptr, "toolbar refusals");
  ASSERT_TRUE(object->CreateAndShow());
  const HWND handle = object->Handle;
  Table.AddCommands(*object, document);
  const TToolBar::Button noCommand[] = {{999, STD_CUT, "&None", nullptr}};
  const TToolBar::Button noPicture[] = {{Open, STD_PRINT + 1, "&Open", nullptr}};
  const TToolBar::Button noLabel[] = {{Open, STD_CUT, nullptr, nullptr}};
  for (const TToolBar::Button* buttons : {noCommand, noPicture, noLabel}) {
    EXPECT_EQ(nullptr, TToolBar::Make(*object, buttons, 1));
  }
  EXPECT_EQ(nullptr, GetWindow(handle, GW_CHILD)) << "a refusal makes no control";
  constexpr TToolButton notInTheTable[] = {{Open, STD_FILEOPEN}, {998, STD_CUT}};
  EXPECT_EQ(nullptr, NewToolBar(*object, Table, notInTheTable));
  DestroyWindow(handle);
}

}  // namespace
