// A status line made from a command table: the help of the item a
// WM_MENUSELECT names, cleared as the menu closes, and the parts a program
// adds, sized for the window's DPI; read back from the platform's control.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include <MenuDemo/DpiScaling.h>
#include <MenuDemo/TStatusLine.h>

#include "TestWindows.h"

using namespace MenuDemo;

namespace {

struct Document {};

enum : UINT { Save = 500, Close };

// One command has help and the other has none, so the same table serves both the shown and the
// empty case.
constexpr TCommandTable<Document>::Row Rows[] = {
    {0, "&File"},
    {Save, "&Save", 0, 0, "Saves the file", [](Document&) {}},
    {Close, "&Close", 0, 0, nullptr, [](Document&) {}},
};
constexpr TCommandTable<Document> Table(Rows);

std::string PartText(HWND control, int part) {
  char text[256] = "";
  // SB_GETTEXTA takes no buffer size, so the length is asked first. Its low word counts characters
  // without the terminating zero: 255 still fit in the buffer, 256 do not.
  const LRESULT length = SendMessageA(control, SB_GETTEXTLENGTHA, part, 0);
  if (LOWORD(length) >= sizeof text) return "(too long)";
  SendMessageA(control, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(text));
  return text;
}

TEST(StatusLineTest, ShowsTheHelpOfTheItemHighlighted) {
  auto* object = new TAPIWindow2(nullptr, "status line test");
  ASSERT_TRUE(object->CreateAndShow());
  const HWND window = object->Handle;
  TStatusLine* line = NewStatusLine(window, Table);
  ASSERT_NE(nullptr, line);
  // The menu stays empty: the messages below are made by hand and carry the item's identifier
  // themselves.
  const HMENU menu = CreatePopupMenu();
  const struct {
    const char* name;
    WPARAM wParam;
    LPARAM lParam;
    const char* shown;
  } rows[] = {
      {"Save highlighted", MAKEWPARAM(Save, MF_HILITE), reinterpret_cast<LPARAM>(menu),
       "Saves the file"},
      {"the menu closed", MAKEWPARAM(0, 0xffff), 0, ""},
      {"Save again", MAKEWPARAM(Save, MF_HILITE | MF_MOUSESELECT), reinterpret_cast<LPARAM>(menu),
       "Saves the file"},
      {"an item without help", MAKEWPARAM(Close, MF_HILITE), reinterpret_cast<LPARAM>(menu), ""},
      {"a drop-down", MAKEWPARAM(0, MF_POPUP | MF_HILITE), reinterpret_cast<LPARAM>(menu), ""},
  };
  // The order matters: "Save again" refills the part after the menu closed, so the empty text
  // expected next comes from a real clearing.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SendMessageA(window, WM_MENUSELECT, row.wParam, row.lParam);
    EXPECT_EQ(row.shown, PartText(line->Control, 0));
  }
  // Posted from anywhere, it is read as the same numbers: no pointer is followed.
  PostMessageA(window, WM_MENUSELECT, MAKEWPARAM(Save, MF_HILITE), 1);
  // A posted message arrives only once the queue is pumped. The last row left the part empty, so
  // the text found next comes from this message.
  PumpMessages();
  EXPECT_EQ("Saves the file", PartText(line->Control, 0));
  DestroyMenu(menu);
  DestroyWindow(window);
}

TEST(StatusLineTest, PartsAProgramAddsAreSizedForTheDpiAtTheRightEnd) {
  ASSERT_EQ(SessionDpi(), ScreenDpi());
  auto* object = new TAPIWindow2(nullptr, "status parts test");
  ASSERT_TRUE(object->CreateAndShow());
  const HWND window = object->Handle;
  TStatusLine* line = NewStatusLine(window, Table);
  ASSERT_NE(nullptr, line);
  EXPECT_EQ(1, line->AddPart(120));
  EXPECT_EQ(2, line->AddPart(60));
  EXPECT_TRUE(line->SetText(1, "Ln 3, Col 7"));
  EXPECT_TRUE(line->SetText(2, "INS"));
  EXPECT_FALSE(line->SetText(3, "none"));
  // A width of zero adds no part, which the count of three below confirms.
  EXPECT_EQ(-1, line->AddPart(0));
  SetWindowPos(window, nullptr, 0, 0, 640, 400, SWP_NOMOVE | SWP_NOZORDER);
  const UINT dpi = WindowDpi(window);
  const RECT client = ClientOf(window);
  int edges[4] = {};
  // The control answers its number of parts and fills in their right edges; -1 means the part runs
  // to the control's own right end.
  ASSERT_EQ(3, SendMessageA(line->Control, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)));
  // The first part ends where the two added ones begin, 120 + 60 = 180 from the right. Unscaled, a
  // client width of 624 gives edges at 444 and 564.
  EXPECT_EQ(client.right - ScaleToDpi(180, dpi), edges[0]);
  EXPECT_EQ(client.right - ScaleToDpi(60, dpi), edges[1]);
  EXPECT_EQ(-1, edges[2]);
  EXPECT_EQ("Ln 3, Col 7", PartText(line->Control, 1));
  EXPECT_EQ("INS", PartText(line->Control, 2));
  // Along the bottom, at least as high as the DPI's line.
  RECT bounds = BoundsOf(line->Control);
  // The rectangle is mapped as two points from screen to client coordinates, to be comparable with
  // the client area's bottom.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
  EXPECT_EQ(client.bottom, bounds.bottom);
  EXPECT_GE(line->Height(), ScaleToDpi(22, dpi));
  DestroyWindow(window);
}

}  // namespace
