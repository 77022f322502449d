// The menus a window shows in each theme, read back from the platform and
// from the screen: in Light and high contrast the platform's own, in Dark
// the layer's drawing of the bar, its empty part, the drop-downs and their
// items, with access keys, labels, screen-reader names, the title bar's
// request and every GDI object the drawing makes freed once.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <MenuDemo/TMenuPainter.h>

#include "AppsThemeSetting.h"
#include "HangGuard.h"
#include "ImportSlot.h"
#include "MenuDriver.h"
#include "ScreenShot.h"
#include "TestWindows.h"
#include "WindowDpiOverride.h"

using namespace MenuDemo;

namespace {

// Each item has its own id, so a WM_COMMAND recorded below tells exactly which item was chosen.
constexpr UINT OpenId = 101;
constexpr UINT CheckId = 102;
constexpr UINT RadioId = 103;
constexpr UINT SeparatorId = 104;
constexpr UINT GreyId = 105;
constexpr UINT InnerId = 106;

// The positions in File.
enum FilePosition { OpenAt, CheckAt, RadioAt, SeparatorAt, GreyAt };

// CommandProcedure is a plain callback with no context of its own, so it leaves the chosen ids
// here in the order they arrive. MenuWindow's constructor empties the list, so a table-driven test
// starts each row with none.
std::vector<UINT> commands;

// For a menu choice the low word of wParam is the item's id. The message still goes on to
// DefWindowProcA, which also runs the menu loop for WM_SYSCOMMAND, so the tests can open menus by
// sending that message.
LRESULT CALLBACK CommandProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
  return DefWindowProcA(window, message, wParam, lParam);
}

// A window with a bar of two drop-downs, File and Edit (which holds a
// nested one), wide enough for the bar to have an empty part.
struct MenuWindow {
  HWND window = nullptr;
  HMENU bar = nullptr;
  HMENU file = nullptr;
  HMENU edit = nullptr;
  HMENU nested = nullptr;

  // The bar is complete and attached before a test makes its painter, so the painter finds all
  // four menus. File's items are appended in the order of FilePosition; an item added or moved
  // here must be added or moved there too.
  MenuWindow() {
    commands.clear();
    window = CreatePlainWindow(CommandProcedure, "themed menus");
    SetWindowPos(window, nullptr, 20, 20, AtDpi(520, SessionDpi()), AtDpi(320, SessionDpi()),
                 SWP_NOZORDER);
    bar = CreateMenu();
    file = CreatePopupMenu();
    edit = CreatePopupMenu();
    nested = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, OpenId, "&Open\tCtrl+O");
    AppendMenuA(file, MF_STRING | MF_CHECKED, CheckId, "&Checked");
    AppendMenuA(file, MF_STRING, RadioId, "&Radio");
    // The range is this one item, so Radio alone gets the radio type and the checked state.
    // Checked has an ordinary check mark, which gives the drawing test two different marks to
    // compare.
    CheckMenuRadioItem(file, RadioId, RadioId, RadioId, MF_BYCOMMAND);
    AppendMenuA(file, MF_SEPARATOR, SeparatorId, nullptr);
    AppendMenuA(file, MF_STRING | MF_GRAYED, GreyId, "&Disabled");
    AppendMenuA(nested, MF_STRING, InnerId, "&Inner");
    // With MF_POPUP the third argument is the drop-down's handle and not a command id. It also
    // ties the drop-down to its parent, so destroying the bar destroys File, Edit and the nested
    // menu.
    AppendMenuA(edit, MF_POPUP, reinterpret_cast<UINT_PTR>(nested), "&Nested");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    // From here the window owns the bar and destroys it when it is itself destroyed.
    SetMenu(window, bar);
    DrawMenuBar(window);
  }
  // Destroying the window frees the bar and every drop-down under it. The tests never delete the
  // painters they make with new; the last test checks that a painter's GDI objects are gone once
  // this has run.
  ~MenuWindow() { DestroyWindow(window); }
};

// Both colours are compared as Hex text, so a failure prints them readably. As a macro it reports
// the caller's line and lets the caller append a message with <<.
#define EXPECT_COLOUR(expected, actual) EXPECT_EQ(Hex(expected), Hex(actual))

// Lets the window paint what it was asked to, as a user's screen would show it.
void Settle(HWND window) {
  // The menu bar lies in the non-client area, which is repainted only with RDW_FRAME.
  // RDW_UPDATENOW paints before the call returns, and GdiFlush sends out batched drawing, so the
  // pixels are on the screen when a shot is taken.
  RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  PumpMessages();
  GdiFlush();
}

// The rectangle is in screen coordinates, as ScreenShot is given it. Item 0 stands for the whole
// bar, including the part to the right of the last item.
RECT BarOf(HWND window) {
  MENUBARINFO info = {};
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetMenuBarInfo(window, OBJID_MENU, 0, &info));
  return info.rcBar;
}

// The result is in screen coordinates. Items of an open drop-down are asked for with a null
// window, those of the bar with the window that holds it. EXPECT is used because ASSERT cannot
// return from a function with a result; on failure the rectangle stays empty.
RECT ItemRect(HWND window, HMENU menu, int position) {
  RECT rect{};
  EXPECT_TRUE(GetMenuItemRect(window, menu, static_cast<UINT>(position), &rect));
  return rect;
}

UINT TypeOf(HMENU menu, int position) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  // Only the type is asked for, without the string, so no buffer is needed. If the call fails the
  // zeroed record gives 0, which reads as not owner-drawn.
  info.fMask = MIIM_FTYPE;
  GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
  return info.fType;
}

// Everything the platform tells of every item of a menu and of the
// drop-downs below it, menu by menu in the order they are met.
std::string Describe(HMENU top) {
  std::string text;
  std::vector<HMENU> menus{top};
  // The list grows while it is walked, so it is indexed: push_back may move the elements and would
  // invalidate an iterator. For MenuWindow the order is the bar, File, Edit, then the nested menu,
  // giving four groups in braces.
  for (size_t at = 0; at < menus.size(); ++at) {
    const HMENU menu = menus[at];
    text += "{";
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
      // The buffer and the record are made afresh for each item, because the call overwrites cch
      // with the label's length. An item without text, such as the separator, leaves the label
      // empty.
      char label[128] = "";
      MENUITEMINFOA info = {};
      info.cbSize = sizeof info;
      // Type, state and item data are included so that an owner-draw flag or a data pointer left
      // behind makes the text differ. Tests compare the whole string to show that the items were
      // given back unchanged.
      info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
      info.dwTypeData = label;
      info.cch = sizeof label;
      GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
      text += std::string("[") + label + " type " + std::to_string(info.fType) + " state " +
              std::to_string(info.fState) + " id " + std::to_string(info.wID) + " data " +
              std::to_string(info.dwItemData) + "]";
      if (info.hSubMenu) menus.push_back(info.hSubMenu);
    }
    text += "}";
  }
  return text;
}

// The session's menu colours for the test's length; SetSysColors is the
// whole session's.
class MenuSysColours {
 public:
  MenuSysColours() {
    for (int at = 0; at < Count; ++at) saved_[at] = GetSysColor(Elements[at]);
  }
  // The destructor restores the colours even when a failed ASSERT leaves the test early.
  ~MenuSysColours() { SetSysColors(Count, Elements, saved_); }
  void Set(COLORREF menu, COLORREF text) {
    // The order must match Elements. The bar and the drop-downs get the same colour, so a single
    // expected background serves whichever of the two the platform fills the bar with.
    const COLORREF colours[Count] = {menu, text, menu};
    // A failed ASSERT here returns from Set only; the calling test goes on.
    ASSERT_TRUE(SetSysColors(Count, Elements, colours));
  }
  static constexpr int Count = 3;
  static constexpr INT Elements[Count] = {COLOR_MENU, COLOR_MENUTEXT, COLOR_MENUBAR};

 private:
  COLORREF saved_[Count]{};
};
// Passing the array to SetSysColors needs an object with storage. Before C++17 a static constexpr
// member has that only with this definition outside the class; since then it is redundant but
// allowed.
constexpr INT MenuSysColours::Elements[];

TEST(MenuPainterTest, TheBarAndItsEmptyPartInEachTheme) {
  // Declared before any window, so the session's colours come back only after the last row's
  // window is gone.
  MenuSysColours sysColours;
  // Colours that are neither a default nor the dark theme's.
  const COLORREF platformMenu = RGB(10, 120, 200);
  const COLORREF platformText = RGB(250, 250, 0);
  sysColours.Set(platformMenu, platformText);
  const TMenuColours& dark = DarkMenuColours();
  struct Row {
    const char* name;
    MenuTheme theme;
    bool highContrast;
    COLORREF background;
    COLORREF text;
    bool drawn;
  };
  // The last row asks for Dark while high contrast is on and expects the platform's colours: high
  // contrast wins over an explicit theme, and drawn is false.
  const Row rows[] = {
      {"Light", MenuTheme::Light, false, platformMenu, platformText, false},
      {"Dark", MenuTheme::Dark, false, dark.Bar, dark.Text, true},
      {"HighContrast", MenuTheme::HighContrast, false, platformMenu, platformText, false},
      {"Dark under high contrast", MenuTheme::Dark, true, platformMenu, platformText, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MenuWindow menus;
    // Taken before the painter exists, so it is the state that the rows without drawing must still
    // have afterwards.
    const std::string before = Describe(menus.bar);
    // The switch is on only while the painter is constructed, which is when it settles its theme.
    // It is turned off straight afterwards so that neither the checks nor the next row run under
    // it.
    SetHighContrastSwitch(row.highContrast);
    auto* painter = new TMenuPainter(menus.window, row.theme);
    SetHighContrastSwitch(false);
    EXPECT_EQ(painter->Current() == MenuTheme::Dark, row.drawn);
    EXPECT_EQ((TypeOf(menus.bar, 0) & MFT_OWNERDRAW) != 0, row.drawn);
    if (!row.drawn) {
      EXPECT_EQ(Describe(menus.bar), before);
    }
    Settle(menus.window);
    const RECT bar = BarOf(menus.window);
    const RECT file = ItemRect(menus.window, menus.bar, 0);
    const ScreenShot shot(bar);
    const int middle = (bar.top + bar.bottom) / 2;
    // File and Edit fill only the left of the bar, so a point 3 pixels in from its right edge lies
    // in the empty part. Halfway down, it also keeps clear of the borders.
    EXPECT_COLOUR(row.background, shot.At(bar.right - 3, middle)) << "the empty part";
    // One pixel in from the item's corner is background, clear of the label's letters.
    EXPECT_COLOUR(row.background, shot.At(file.left + 1, file.top + 1)) << "File's background";
    const ScreenShot item(file);
    EXPECT_TRUE(item.Contains(row.text)) << "File's text in " << Hex(row.text);
  }
}

TEST(MenuPainterTest, AltFOpensTheDarkDropDownWithItsItemsDrawn) {
  MenuWindow menus;
  new TMenuPainter(menus.window, MenuTheme::Dark);
  ASSERT_TRUE(ReadyForMenu(menus.window));
  const TMenuColours& dark = DarkMenuColours();
  const UINT dpi = SessionDpi();
  MenuDriver driver;
  bool looked = false;
  // The step runs while the drop-down is open, inside the menu loop started by the SendMessageA
  // further down. Locals captured by reference are still alive then, because that call returns
  // only when the menu has closed.
  driver.Then([&](HWND, HWND) {
    looked = true;
    for (int position = OpenAt; position <= GreyAt; ++position) {
      SCOPED_TRACE("item " + std::to_string(position));
      const RECT rect = ItemRect(nullptr, menus.file, position);
      const ScreenShot shot(rect);
      // Opening a menu from the keyboard usually highlights its first item, so the state is read
      // and the expected background follows from it. The separator is expected in the plain menu
      // colour either way.
      const bool highlighted = (GetMenuState(menus.file, position, MF_BYPOSITION) & MF_HILITE) != 0;
      const int middle = (rect.top + rect.bottom) / 2;
      const int width = rect.right - rect.left;
      const COLORREF background = highlighted ? dark.Highlight : dark.Menu;
      EXPECT_COLOUR(position == SeparatorAt ? dark.Menu : background,
                    shot.At(rect.left + 1, rect.top + 1));
      // The left margin holds the marks: as wide as the platform's marks at this DPI.
      const int margin = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + AtDpi(8, dpi);
      const ScreenShot marks({rect.left, rect.top, rect.left + margin, rect.bottom});
      // Splitting the item shows where the text lies and not just that it exists. The labels are
      // short and start at the left, so text colour in the right half can only be the shortcut,
      // here Ctrl+O.
      const ScreenShot rightHalf({rect.left + width / 2, rect.top, rect.right, rect.bottom});
      switch (position) {
        case OpenAt:
          EXPECT_TRUE(shot.Contains(dark.Text));
          EXPECT_FALSE(marks.Contains(dark.Text)) << "no mark";
          EXPECT_TRUE(rightHalf.Contains(dark.Text)) << "the shortcut text, right-aligned";
          break;
        case CheckAt:
        case RadioAt:
          EXPECT_TRUE(marks.Contains(dark.Text)) << "its mark";
          EXPECT_FALSE(rightHalf.Contains(dark.Text)) << "no shortcut text";
          break;
        case SeparatorAt:
          // The separator's line crosses the middle of the item's height, while the corner checked
          // above keeps the menu's background.
          EXPECT_COLOUR(dark.Separator, shot.At(rect.left + width / 2, middle));
          EXPECT_FALSE(shot.Contains(dark.Text));
          break;
        case GreyAt:
          EXPECT_TRUE(shot.Contains(dark.Disabled));
          EXPECT_FALSE(shot.Contains(dark.Text));
          break;
      }
    }
    // The check mark and the radio bullet are not the same picture.
    const RECT check = ItemRect(nullptr, menus.file, CheckAt);
    const RECT radio = ItemRect(nullptr, menus.file, RadioAt);
    const int margin = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + AtDpi(8, dpi);
    const ScreenShot checkMark({check.left, check.top, check.left + margin, check.bottom});
    const ScreenShot radioMark({radio.left, radio.top, radio.left + margin, radio.bottom});
    EXPECT_NE(checkMark.pixels, radioMark.pixels);
  });
  // This is what Alt+F sends: SC_KEYMENU with the letter in lParam. The call stays in the menu
  // loop until the menu closes, so everything done to the open menu has to be queued on the driver
  // beforehand.
  SendMessageA(menus.window, WM_SYSCOMMAND, SC_KEYMENU, 'f');
  EXPECT_TRUE(driver.Tracked());
  // Without this flag the test would pass even if the step with all the pixel checks had never
  // run.
  EXPECT_TRUE(looked);
  ASSERT_FALSE(driver.OpenedMenus().empty()) << "Alt+F opened nothing";
  EXPECT_EQ(driver.OpenedMenus().front().menu, menus.file);
}

TEST(MenuPainterTest, AccessKeysChooseInTheDarkDropDowns) {
  struct Row {
    const char* name;
    LPARAM bar;
    std::vector<char> letters;
    std::vector<UINT> chosen;
  };
  const Row rows[] = {
      {"Alt+F, O", 'f', {'o'}, {OpenId}},
      {"Alt+F, C (upper case)", 'F', {'C'}, {CheckId}},
      {"Alt+F, D: disabled", 'f', {'d'}, {}},
      {"Alt+E, N, I: the nested drop-down", 'e', {'n', 'i'}, {InnerId}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MenuWindow menus;
    new TMenuPainter(menus.window, MenuTheme::Dark);
    ASSERT_TRUE(ReadyForMenu(menus.window));
    MenuDriver driver;
    // Each letter is a step of its own, so in the nested row 'n' and 'i' are two steps and not one
    // burst. The letter is captured by value because the step runs after this loop has ended.
    for (const char letter : row.letters) {
      driver.Then([letter](HWND, HWND menuWindow) {
        // The character is posted so that the menu's own message loop picks it up as typed input.
        // The 1 in lParam is the repeat count.
        PostMessageA(menuWindow, WM_CHAR, static_cast<WPARAM>(letter), 1);
      });
    }
    SendMessageA(menus.window, WM_SYSCOMMAND, SC_KEYMENU, row.bar);
    // The menu loop posts WM_COMMAND for the chosen item, so it is still in the queue when
    // SendMessageA returns. Without this pump the list would be empty in every row, and only the
    // disabled row would pass.
    PumpMessages();
    EXPECT_TRUE(driver.Tracked());
    EXPECT_EQ(commands, row.chosen);
  }
}

// Where the platform finds no access key in an item's string it asks the
// window (Wine finds the keys of strings it keeps for owner-drawn items
// itself, so the answer is asked for here directly).
TEST(MenuPainterTest, WmMenuCharNamesTheItemOfTheAccessKey) {
  MenuWindow menus;
  new TMenuPainter(menus.window, MenuTheme::Dark);
  struct Row {
    const char* name;
    WORD key;
    WORD flags;
    HMENU menu;
    LRESULT answer;
  };
  // The answer holds the item's position in its low word and the action in its high word. R in
  // File is position 2 with MNC_EXECUTE, also 2, which makes 0x00020002. An answer of 0 leaves the
  // key to the platform, as for X and for the system menu.
  const Row rows[] = {
      {"F in the bar", 'f', 0, menus.bar, MAKELRESULT(0, MNC_EXECUTE)},
      {"E in the bar, upper case", 'E', 0, menus.bar, MAKELRESULT(1, MNC_EXECUTE)},
      {"R in File", 'r', MF_POPUP, menus.file, MAKELRESULT(RadioAt, MNC_EXECUTE)},
      {"D in File, disabled: the platform skips it", 'd', MF_POPUP, menus.file,
       MAKELRESULT(GreyAt, MNC_EXECUTE)},
      {"X: no item", 'x', MF_POPUP, menus.file, 0},
      {"the system menu's", 'f', MF_SYSMENU, menus.bar, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The low word of wParam is the character and the high word the kind of menu: 0 for the bar,
    // MF_POPUP for a drop-down, MF_SYSMENU for the system menu. The menu's handle is in lParam.
    EXPECT_EQ(SendMessageA(menus.window, WM_MENUCHAR, MAKEWPARAM(row.key, row.flags),
                           reinterpret_cast<LPARAM>(row.menu)),
              row.answer);
  }
}

TEST(MenuPainterTest, ContextAndNestedDropDownsAreDark) {
  MenuWindow menus;
  new TMenuPainter(menus.window, MenuTheme::Dark);
  ASSERT_TRUE(ReadyForMenu(menus.window));
  const TMenuColours& dark = DarkMenuColours();
  struct Row {
    const char* name;
    HMENU shown;
  };
  {
    SCOPED_TRACE("a context menu");
    MenuDriver driver;
    driver.Then([&](HWND, HWND) {
      const RECT rect = ItemRect(nullptr, menus.nested, 0);
      const ScreenShot shot(rect);
      EXPECT_TRUE(shot.Contains(dark.Text));
      // Whether the single item is highlighted depends on how the menu was opened, so either
      // background is accepted.
      EXPECT_TRUE(shot.Contains(dark.Menu) || shot.Contains(dark.Highlight));
    });
    POINT at = {60, 60};
    // TrackPopupMenuEx takes screen coordinates, so the client point is converted first.
    ClientToScreen(menus.window, &at);
    // TPM_RETURNCMD makes the call return the chosen id and post no WM_COMMAND. Like the keyboard
    // route it returns only when the menu has closed, so the driver's step is queued before it.
    TrackPopupMenuEx(menus.nested, TPM_RETURNCMD, at.x, at.y, menus.window, nullptr);
    EXPECT_TRUE(driver.Tracked());
    EXPECT_NE(TypeOf(menus.nested, 0) & MFT_OWNERDRAW, 0u);
  }
  {
    SCOPED_TRACE("a nested drop-down");
    MenuDriver driver;
    // The right arrow opens the nested menu when Nested, Edit's only item, is highlighted; the
    // next step then looks at the menu it opened.
    driver.ThenKeys({VK_RIGHT});
    bool looked = false;
    driver.Then([&](HWND, HWND) {
      looked = true;
      const RECT rect = ItemRect(nullptr, menus.nested, 0);
      const ScreenShot shot(rect);
      EXPECT_TRUE(shot.Contains(dark.Text));
      EXPECT_TRUE(shot.Contains(dark.Menu) || shot.Contains(dark.Highlight));
    });
    SendMessageA(menus.window, WM_SYSCOMMAND, SC_KEYMENU, 'e');
    EXPECT_TRUE(driver.Tracked());
    EXPECT_TRUE(looked);
    bool nestedOpened = false;
    // Edit itself is among the opened menus, so the whole list is searched for the nested one.
    for (const auto& opened : driver.OpenedMenus()) nestedOpened |= opened.menu == menus.nested;
    EXPECT_TRUE(nestedOpened);
  }
}

// The bar's height is the platform's (Wine gives a bar's owner-drawn items
// the system's menu height whatever they measure); their widths are the
// painter's, from the menu font for the window's DPI.
TEST(MenuPainterTest, DarkItemsAreMeasuredForTheWindowsDpiAndAgainAfterItChanges) {
  // The expected width is measured on the screen's DC and the item's at the session's DPI, so the
  // two can be compared only while these agree.
  ASSERT_EQ(ScreenDpi(), SessionDpi());
  MenuWindow menus;
  new TMenuPainter(menus.window, MenuTheme::Dark);
  Settle(menus.window);
  const auto fileWidth = [&] {
    const RECT file = ItemRect(menus.window, menus.bar, 0);
    return file.right - file.left;
  };
  // "File" in the menu font at the DPI, with the padding on both sides.
  const auto textWidth = [](UINT dpi) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    EXPECT_TRUE(
        SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi));
    const HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, L"File", 4, &size);
    // The font is taken out of the DC before it is deleted, since a GDI object must not be deleted
    // while it is selected.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return size.cx;
  };
  const int atSession = fileWidth();
  // The measured text has no ampersand, as the bar shows it. The 16 is 8 on each side, scaled to
  // the DPI. It is a lower bound because the platform may add to the width an owner-drawn item
  // reports.
  EXPECT_GE(atSession, textWidth(SessionDpi()) + AtDpi(16, SessionDpi()));
  WindowDpiOverride override;
  ASSERT_TRUE(override.Installed());
  const UINT larger = SessionDpi() * 2;
  // The override has to be in place before WM_DPICHANGED is sent, so that a DPI read from the
  // window during that message is already the larger one.
  override.Set(menus.window, larger);
  RECT frame = BoundsOf(menus.window);
  // Both halves of wParam carry the new DPI and lParam the suggested frame. The frame is the
  // window's present one, so the test changes the DPI without asking for another size.
  SendMessageA(menus.window, WM_DPICHANGED, MAKEWPARAM(larger, larger),
               reinterpret_cast<LPARAM>(&frame));
  Settle(menus.window);
  EXPECT_GE(fileWidth(), textWidth(larger) + AtDpi(16, larger));
  // At twice the DPI the width should about double; half as much again is asked for, leaving room
  // for rounding and font hinting. An item 50 pixels wide must exceed 75.
  EXPECT_GT(fileWidth(), atSession * 3 / 2);
}

TEST(MenuPainterTest, SwitchingAtRunTimeRepaintsAndGivesTheItemsBack) {
  MenuWindow menus;
  // Opened once in Light, so the drop-downs are known to the painter too.
  const std::string light = Describe(menus.bar);
  auto* painter = new TMenuPainter(menus.window, MenuTheme::Light);
  const TMenuColours& dark = DarkMenuColours();
  // Each reading repaints first, so it shows the theme in force at that moment and not pixels left
  // from the one before.
  const auto emptyPart = [&] {
    Settle(menus.window);
    const RECT bar = BarOf(menus.window);
    return ScreenShot(bar).At(bar.right - 3, (bar.top + bar.bottom) / 2);
  };
  EXPECT_NE(Hex(dark.Bar), Hex(emptyPart()));
  painter->SetTheme(MenuTheme::Dark);
  EXPECT_EQ(painter->Current(), MenuTheme::Dark);
  // Dark items differ in type and item data, so the description has to change here; otherwise the
  // equality after the switch back to Light would prove nothing.
  EXPECT_NE(Describe(menus.bar), light);
  EXPECT_COLOUR(dark.Bar, emptyPart());
  painter->SetTheme(MenuTheme::Light);
  EXPECT_EQ(painter->DrawnItems(), 0);
  EXPECT_EQ(Describe(menus.bar), light);
  EXPECT_NE(Hex(dark.Bar), Hex(emptyPart()));
}

TEST(MenuPainterTest, SystemFollowsTheUsersSettingWhenItChanges) {
  AppsThemeSetting apps;
  // The assertions below show the meaning of the value: with 0 the System theme resolves to Dark,
  // with 1 to Light.
  ASSERT_TRUE(apps.Set(0));
  MenuWindow menus;
  const std::string light = Describe(menus.bar);
  auto* painter = new TMenuPainter(menus.window);
  EXPECT_EQ(painter->Asked(), MenuTheme::System);
  EXPECT_EQ(painter->Current(), MenuTheme::Dark);
  EXPECT_NE(TypeOf(menus.bar, 0) & MFT_OWNERDRAW, 0u);
  ASSERT_TRUE(apps.Set(1));
  // Changing the setting alone tells the window nothing. This is the message Windows broadcasts
  // when the app colours change, with the area's name in lParam.
  SendMessageA(menus.window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("ImmersiveColorSet"));
  EXPECT_EQ(painter->Current(), MenuTheme::Light);
  EXPECT_EQ(Describe(menus.bar), light);
  // High contrast, turned on while the window shows, wins at the next change.
  ASSERT_TRUE(apps.Set(0));
  SetHighContrastSwitch(true);
  // The message is sent and not posted, so the painter has handled it before the switch is turned
  // off on the next line.
  SendMessageA(menus.window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  SetHighContrastSwitch(false);
  EXPECT_EQ(painter->Current(), MenuTheme::HighContrast);
  EXPECT_EQ(Describe(menus.bar), light);
}

TEST(MenuPainterTest, DarkItemsKeepTheirLabelsForTheProgramAndForScreenReaders) {
  MenuWindow menus;
  new TMenuPainter(menus.window, MenuTheme::Dark);
  struct Row {
    HMENU menu;
    int position;
    const char* label;
  };
  const Row rows[] = {
      {menus.bar, 0, "&File"},
      {menus.file, OpenAt, "&Open\tCtrl+O"},
      {menus.file, GreyAt, "&Disabled"},
      {menus.nested, 0, "&Inner"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    ASSERT_NE(TypeOf(row.menu, row.position) & MFT_OWNERDRAW, 0u);
    char label[64] = "";
    // The returned length excludes the terminating null, so it equals strlen of the label, with
    // the ampersand and the tab still in it.
    EXPECT_EQ(GetMenuStringA(row.menu, static_cast<UINT>(row.position), label, sizeof label,
                             MF_BYPOSITION),
              static_cast<int>(strlen(row.label)));
    EXPECT_STREQ(label, row.label);
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoA(row.menu, static_cast<UINT>(row.position), TRUE, &info));
    ASSERT_NE(info.dwItemData, 0u);
    // In-process, as a screen reader's hook reads it.
    const auto& msaa = *reinterpret_cast<const MSAAMENUINFO*>(info.dwItemData);
    EXPECT_EQ(msaa.dwMSAASignature, static_cast<DWORD>(MSAA_MENU_SIG));
    // cchWText counts the characters without the terminating null, so it is used as the length of
    // the wide string.
    EXPECT_EQ(std::wstring(msaa.pszWText, msaa.cchWText), WideOf(row.label));
  }
}

TEST(MenuPainterTest, ALabelChangedWhileDarkIsDrawnAndNamedAsItIsAtTheNextOpening) {
  MenuWindow menus;
  new TMenuPainter(menus.window, MenuTheme::Dark);
  char label[] = "&Save as...\tCtrl+Shift+S";
  MENUITEMINFOA changed = {};
  changed.cbSize = sizeof changed;
  changed.fMask = MIIM_TYPE;  // as a program of the 1990s sets a label
  changed.fType = MFT_STRING;
  changed.dwTypeData = label;
  // Setting MFT_STRING through MIIM_TYPE replaces the whole type and so drops the owner-draw flag.
  // The item is an ordinary string until the painter takes it over again.
  ASSERT_TRUE(SetMenuItemInfoA(menus.file, OpenAt, TRUE, &changed));
  // The platform sends this just before a drop-down shows. Sending it directly gives the painter
  // its chance to refresh the items without opening a menu.
  SendMessageA(menus.window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menus.file), 0);
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_DATA;
  ASSERT_TRUE(GetMenuItemInfoA(menus.file, OpenAt, TRUE, &info));
  EXPECT_NE(info.fType & MFT_OWNERDRAW, 0u);
  ASSERT_NE(info.dwItemData, 0u);
  const auto& msaa = *reinterpret_cast<const MSAAMENUINFO*>(info.dwItemData);
  EXPECT_EQ(std::wstring(msaa.pszWText, msaa.cchWText), L"&Save as...\tCtrl+Shift+S");
  // S is the access key of the new label only; the old one had O. The answer therefore shows that
  // the key is looked up in the changed text.
  EXPECT_EQ(SendMessageA(menus.window, WM_MENUCHAR, MAKEWPARAM('s', MF_POPUP),
                         reinterpret_cast<LPARAM>(menus.file)),
            MAKELRESULT(OpenAt, MNC_EXECUTE));
}

// WM_MEASUREITEM and WM_DRAWITEM carry a pointer: the platform refuses to
// post them (ERROR_MESSAGE_SYNC_ONLY), so the painter follows only those
// sent on its own thread. Tried with a record that names a real item and a
// DC of the test's: it is neither written nor drawn from.
TEST(MenuPainterTest, PostedDrawingMessagesAreNotFollowed) {
  MenuWindow menus;
  new TMenuPainter(menus.window, MenuTheme::Dark);
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA;
  ASSERT_TRUE(GetMenuItemInfoA(menus.file, OpenAt, TRUE, &info));
  ASSERT_NE(info.dwItemData, 0u);
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  // Made from the screen's DC because a new memory DC holds a one-pixel monochrome bitmap; a
  // bitmap compatible with that would lose the colours.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  const RECT area = {0, 0, 20, 20};
  FillRect(memory, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const COLORREF before = GetPixel(memory, 1, 1);
  // The width and height start at 0, so a height other than 0 afterwards would mean that the
  // record had been written to.
  MEASUREITEMSTRUCT measure = {ODT_MENU, OpenId, OpenId, 0, 0, info.dwItemData};
  // The state is 0, neither selected nor disabled, so the plain menu background is expected when
  // the record is drawn. For a menu, hwndItem carries the menu's handle.
  DRAWITEMSTRUCT draw = {ODT_MENU,       OpenId, OpenId,
                         ODA_DRAWENTIRE, 0,      reinterpret_cast<HWND>(menus.file),
                         memory,         area,   info.dwItemData};
  // Cleared so that the error read after the post belongs to that post and not to an earlier call.
  SetLastError(0);
  EXPECT_FALSE(PostMessageA(menus.window, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY));
  SetLastError(0);
  EXPECT_FALSE(PostMessageA(menus.window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY));
  // Anything that had reached the queue in spite of the refusal would be handled here, before the
  // record and the bitmap are checked.
  PumpMessages();
  EXPECT_EQ(measure.itemHeight, 0u);
  EXPECT_COLOUR(before, GetPixel(memory, 1, 1));
  // Sent on the window's own thread, as the platform sends it, the same
  // record is drawn: the check above can fail.
  SendMessageA(menus.window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
  EXPECT_COLOUR(DarkMenuColours().Menu, GetPixel(memory, 1, 1));
  // The bitmap has to leave the DC before it can be deleted, so the DC's own one is put back
  // first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

// The title bar's dark mode, as the program asks DWM for it; a system
// before Windows 10 20H1 refuses attribute 20 and knows it as 19.
std::vector<std::pair<DWORD, BOOL>> titleRequests;
bool refuse20 = false;
HRESULT WINAPI RecordAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size) {
  // A value of any size but BOOL's is recorded as -1, which matches neither TRUE nor FALSE and so
  // fails the comparison. The request is recorded before it is refused, so refused attempts show
  // in the list as well.
  titleRequests.push_back(
      {attribute, size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1});
  return refuse20 && attribute == 20 ? E_INVALIDARG : S_OK;
}

TEST(MenuPainterTest, TheTitleBarIsAskedToBeDarkAndLightAgain) {
  ImportPatch patch("dwmapi.dll", "DwmSetWindowAttribute",
                    reinterpret_cast<void*>(&RecordAttribute));
  ASSERT_TRUE(patch.Installed());
  struct Row {
    const char* name;
    bool refuse20;
    std::vector<std::pair<DWORD, BOOL>> expected;
  };
  // When 20 is refused, each switch makes two requests, 20 and then 19 with the same value. The
  // refused row thus lists four for going dark and light again, where the first row has two.
  const Row rows[] = {
      {"attribute 20 taken", false, {{20, TRUE}, {20, FALSE}}},
      {"attribute 20 refused", true, {{20, TRUE}, {19, TRUE}, {20, FALSE}, {19, FALSE}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MenuWindow menus;
    refuse20 = row.refuse20;
    // Cleared after the window is made and before the painter, so only the painter's own requests
    // are compared, including the one from its construction.
    titleRequests.clear();
    auto* painter = new TMenuPainter(menus.window, MenuTheme::Dark);
    painter->SetTheme(MenuTheme::Light);
    EXPECT_EQ(titleRequests, row.expected);
  }
  refuse20 = false;
}

// Every GDI object the program makes, and those it deletes.
std::set<HGDIOBJ> liveObjects;
int objectsMade = 0;
// The replacement functions have fixed signatures and no context, so they reach the real functions
// through these pointers. A pointer must be set before the first call that goes through its patch.
ImportPatch* deletePatch = nullptr;
// Records a handle and passes it on unchanged. A null handle means the creation failed and nothing
// needs deleting, so it is not counted.
template <typename Handle>
Handle Made(Handle handle) {
  if (handle) {
    liveObjects.insert(handle);
    ++objectsMade;
  }
  return handle;
}
ImportPatch* brushPatch = nullptr;
ImportPatch* penPatch = nullptr;
ImportPatch* fontPatch = nullptr;
ImportPatch* regionPatch = nullptr;
HBRUSH WINAPI CountBrush(COLORREF colour) {
  return Made(brushPatch->Real<HBRUSH(WINAPI*)(COLORREF)>()(colour));
}
HPEN WINAPI CountPen(int style, int width, COLORREF colour) {
  return Made(penPatch->Real<HPEN(WINAPI*)(int, int, COLORREF)>()(style, width, colour));
}
HFONT WINAPI CountFont(const LOGFONTW* font) {
  return Made(fontPatch->Real<HFONT(WINAPI*)(const LOGFONTW*)>()(font));
}
HRGN WINAPI CountRegion(const RECT* rect) {
  return Made(regionPatch->Real<HRGN(WINAPI*)(const RECT*)>()(rect));
}
BOOL WINAPI CountDelete(HGDIOBJ object) {
  // erase returns 1 only for a handle that is live. A second deletion, or one of an object that
  // came from a function not patched here, returns 0 and fails.
  EXPECT_EQ(liveObjects.erase(object), 1u) << "deleted twice, or never made";
  return deletePatch->Real<BOOL(WINAPI*)(HGDIOBJ)>()(object);
}

TEST(MenuPainterTest, EveryObjectTheDrawingMakesIsDeletedOnce) {
  // Only these four creating functions are followed. If the drawing starts to use another one, it
  // needs a patch here too, or CountDelete will report its objects as never made.
  ImportPatch brushes("gdi32.dll", "CreateSolidBrush", reinterpret_cast<void*>(&CountBrush));
  ImportPatch pens("gdi32.dll", "CreatePen", reinterpret_cast<void*>(&CountPen));
  ImportPatch fonts("gdi32.dll", "CreateFontIndirectW", reinterpret_cast<void*>(&CountFont));
  ImportPatch regions("gdi32.dll", "CreateRectRgnIndirect", reinterpret_cast<void*>(&CountRegion));
  ImportPatch deletes("gdi32.dll", "DeleteObject", reinterpret_cast<void*>(&CountDelete));
  brushPatch = &brushes;
  penPatch = &pens;
  fontPatch = &fonts;
  regionPatch = &regions;
  deletePatch = &deletes;
  ASSERT_TRUE(brushes.Installed() && pens.Installed() && fonts.Installed() && regions.Installed() &&
              deletes.Installed());
  // Emptied once the patches are in place, so the count starts from nothing.
  liveObjects.clear();
  objectsMade = 0;
  {
    MenuWindow menus;
    new TMenuPainter(menus.window, MenuTheme::Dark);
    ASSERT_TRUE(ReadyForMenu(menus.window));
    Settle(menus.window);
    MenuDriver driver;
    // Moving down redraws the item that loses the highlight and the one that gains it, so the
    // objects used for both states are made.
    driver.ThenKeys({VK_DOWN});
    SendMessageA(menus.window, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    EXPECT_TRUE(driver.Tracked());
    // The window still exists here, and with it the painter. The set may be empty only after the
    // scope ends and the window is destroyed, while the patches are still in force to count the
    // deletions.
    EXPECT_FALSE(liveObjects.empty()) << "the font lives as long as the painter";
  }
  // Guards against a run that drew nothing, in which no object would be left over either.
  EXPECT_GT(objectsMade, 3);
  EXPECT_TRUE(liveObjects.empty()) << liveObjects.size() << " objects left";
  deletePatch = nullptr;
}

}  // namespace
