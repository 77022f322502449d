// Context menus: a drop-down shown at a point, its command reaching the
// window's command handlers, the state pass as it opens, the point of a
// WM_CONTEXTMENU, which WM_CONTEXTMENU shows the window's menu, an EDIT that
// shows it instead of its own, and windows that end while the menu tracks.
// The menus are driven from inside their loop (MenuDriver) and read back
// from the platform.
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include <MenuDemo/ContextMenuPoint.h>
#include <MenuDemo/MenuFactories.h>

#include "DebugOutput.h"
#include "DestroyMenuCounter.h"
#include "MenuDriver.h"
#include "MenuReadback.h"
#include "WindowObjectFixture.h"

using namespace MenuDemo;

namespace {

// Opens real menus on the test's own thread and checks each from two sides: what the platform
// opened, as MenuDriver recorded it, and what the commands wrote to the journal. CommandWindow and
// FilledMenu share the three ids below, so an item chosen in the menu ends as a journal row. The
// driver's steps must be queued before the menu is shown, because ShowAt, like a sent
// WM_CONTEXTMENU, comes back only when tracking is over. Records are cleared at the start of a
// table row wherever the journal is then compared, so no row sees another's commands.
constexpr UINT CopyId = 501;
constexpr UINT PasteId = 502;
constexpr UINT GreyId = 503;
// In the WM_APP range, which is left to programs, so no system message or standard control message
// can be mistaken for it.
constexpr UINT EndNow = WM_APP + 31;
constexpr UINT_PTR EndTimer = 77;

// Whether some line of the debug output names the operation.
bool Names(const std::vector<std::string>& lines, const std::string& operation) {
  // A substring match: "ShowAt" is found wherever it stands in a line. With no lines at all the
  // answer is false, so a refusal that says nothing fails the check.
  for (const std::string& line : lines) {
    if (line.find(operation) != std::string::npos) return true;
  }
  return false;
}

// A window object with three commands, the last greyed by its state, each
// writing "command <id> code <code>" to the journal when it runs.
TSDIMainWindow* CommandWindow(const std::string& title) {
  // No window exists yet when this returns. The tests pass the object to Show and never delete it
  // themselves.
  auto* object = new TSDIMainWindow(nullptr, title);
  for (const UINT id : {CopyId, PasteId, GreyId}) {
    // Both lambdas take the id by value, since they run long after the loop variable is gone. The
    // high word of WM_COMMAND's WParam is 0 for a menu and 1 for an accelerator, so Paste chosen
    // from the menu writes "command 502 code 0".
    object->AddCommand(
        id,
        [id](TAPIWindow&, MessageRecord& message) {
          journal.Add(
              "command " + std::to_string(id) + " code " + std::to_string(HIWORD(message.WParam)),
              WM_COMMAND);
          return true;
        },
        [id](TAPIWindow&, TCommandState& state) { state.Enabled = id != GreyId; });
  }
  return object;
}

// The order of the items is what the tests' keys count on: one VK_DOWN from a fresh menu selects
// Copy, two select Paste, and VK_UP goes round to Grey, the last. All three are added alike, so a
// greyed item can only come from the state pass. The window given here is the one whose end
// deletes the menu object.
TAPopupMenu* FilledMenu(HWND window) {
  TAPopupMenu* menu = NewPopupMenu(window);
  menu->AddItem("&Copy", CopyId);
  menu->AddItem("&Paste", PasteId);
  menu->AddItem("&Grey", GreyId);
  return menu;
}

// A first step that notes where the menu's window shows on the screen.
void NoteWhereItShows(MenuDriver& driver, std::vector<RECT>& shownAt) {
  // The step keeps a reference to the vector, so the vector must outlive the tracking. One
  // rectangle is added for each run of the step, which lets a test check by the size that it ran
  // exactly once.
  driver.Then([&shownAt](HWND, HWND menuWindow) {
    RECT bounds{};
    GetWindowRect(menuWindow, &bounds);
    shownAt.push_back(bounds);
  });
}

// Menus are placed in screen coordinates while the tests think in client ones. (0, 0) gives the
// screen position of the client area's corner, which other tests use as the expected place.
POINT ClientPointOf(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

TEST_F(WindowObjectTest, ShowAtRunsTheChosenCommandAfterTheStatePass) {
  struct Row {
    // The value ShowAt must return and the journal it must leave are given apart, because a menu
    // can close without a choice: then the first is 0 and the second is empty. Esc and Enter on
    // the greyed item both end so.
    const char* name;
    std::vector<UINT> keys;
    UINT chosen;
    std::vector<std::string> commands;
  };
  const Row rows[] = {
      {"the second item by the arrows and Enter",
       {VK_DOWN, VK_DOWN, VK_RETURN},
       PasteId,
       {"command 502 code 0"}},
      {"dismissed with Esc", {VK_ESCAPE}, 0, {}},
      {"the greyed item, last, with Enter", {VK_UP, VK_RETURN}, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    const HWND window = Show(CommandWindow(UniqueTitle()));
    ASSERT_NE(nullptr, window);
    TAPopupMenu* menu = FilledMenu(window);
    MenuDriver driver;
    ASSERT_TRUE(driver.Installed());
    std::vector<RECT> shownAt;
    NoteWhereItShows(driver, shownAt);
    std::vector<UINT> keys = row.keys;
    driver.Then([keys](HWND owner, HWND menuWindow) {
      // Posted rather than sent, so that the menu's own loop fetches the keys from the queue as it
      // would a user's. The 1 is the repeat count in the low word of lParam.
      for (const UINT key : keys) {
        PostMessageA(menuWindow ? menuWindow : owner, WM_KEYDOWN, key, 1);
      }
    });
    const POINT at = ClientPointOf(window, 20, 30);
    ASSERT_TRUE(ReadyForMenu(window));
    const UINT chosen = menu->ShowAt(window, at);
    ASSERT_TRUE(driver.Tracked());
    EXPECT_EQ(row.chosen, chosen);
    // Nothing pumps messages between ShowAt and this read, so the command has to have run before
    // ShowAt returned. One that was merely posted would leave this list empty and fail the first
    // row.
    std::vector<std::string> ran;
    for (const JournalRow& seen : journal.Rows()) ran.push_back(seen.who);
    EXPECT_EQ(row.commands, ran);
    // It opened once, for its owner, at the point, with the state its
    // commands gave.
    ASSERT_EQ(1u, driver.OpenedMenus().size());
    EXPECT_EQ(window, driver.OpenedMenus()[0].owner);
    EXPECT_EQ(menu->Menu, driver.OpenedMenus()[0].menu);
    ASSERT_EQ(1u, shownAt.size());
    EXPECT_EQ(at.x, shownAt[0].left);
    EXPECT_EQ(at.y, shownAt[0].top);
    // Read from the platform's menu, not from the object. FilledMenu gave Grey no state of its
    // own, so the disabled bit proves that the state handlers were asked; Copy, checked next,
    // proves that they were asked by id.
    EXPECT_NE(0u, StateOf(menu->Menu, GreyId) & MFS_DISABLED);
    EXPECT_EQ(0u, StateOf(menu->Menu, CopyId) & MFS_DISABLED);
    DestroyWindow(window);
  }
}

TEST_F(WindowObjectTest, ShowAtRefusesWhatCannotTrackSafely) {
  const HWND window = Show(CommandWindow(UniqueTitle()));
  ASSERT_NE(nullptr, window);
  // Three menus with the same items that differ only in where they hang: one in a bar, one in
  // another drop-down, one in neither. The loose one is valid by itself, so in the rows that use
  // it the owner alone is the reason for the refusal.
  TAMainMenu* bar = NewMainMenu(window);
  TAPopupMenu* inBar = FilledMenu(window);
  ASSERT_TRUE(inBar->InsertInto(*bar, -1, "&Edit"));
  TAPopupMenu* host = NewPopupMenu(window);
  TAPopupMenu* inDropDown = FilledMenu(window);
  ASSERT_TRUE(inDropDown->InsertInto(*host, -1, "&More"));
  TAPopupMenu* loose = FilledMenu(window);
  struct Row {
    const char* name;
    TAPopupMenu* menu;
    HWND owner;
    DWORD error;
  };
  const Row rows[] = {
      {"not a window", loose, reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234)),
       ERROR_INVALID_WINDOW_HANDLE},
      {"a window of another thread", loose, GetDesktopWindow(), ERROR_WINDOW_OF_OTHER_THREAD},
      {"a drop-down in a bar", inBar, window, ERROR_INVALID_PARAMETER},
      {"a drop-down in another drop-down", inDropDown, window, ERROR_INVALID_PARAMETER},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MenuDriver driver;
    DebugOutput output;
    // Cleared first, so that an error left by an earlier call can't pass for the one expected from
    // ShowAt.
    SetLastError(0);
    EXPECT_EQ(0u, row.menu->ShowAt(row.owner, ClientPointOf(window, 5, 5)));
    EXPECT_EQ(row.error, GetLastError());
    EXPECT_TRUE(Names(output.Take(), "ShowAt"));
    EXPECT_TRUE(driver.OpenedMenus().empty());
    EXPECT_TRUE(journal.Empty());
  }
  // Shown again from inside its own tracking: refused, the first goes on.
  MenuDriver driver;
  // Starts at 1, a value the refused call must not return. The 0 expected at the end therefore
  // also proves that the nested call was made.
  UINT nested = 1;
  DWORD nestedError = 0;
  // Runs while the outer ShowAt below is still tracking the same menu. The keys queued after it
  // then choose Copy, which shows that the refusal left the outer menu open and working.
  driver.Then([&](HWND, HWND) {
    SetLastError(0);
    nested = loose->ShowAt(window, ClientPointOf(window, 50, 50));
    nestedError = GetLastError();
  });
  driver.ThenKeys({VK_DOWN, VK_RETURN});
  DebugOutput output;
  ASSERT_TRUE(ReadyForMenu(window));
  const UINT chosen = loose->ShowAt(window, ClientPointOf(window, 5, 5));
  ASSERT_TRUE(driver.Tracked());
  EXPECT_EQ(CopyId, chosen);
  EXPECT_EQ(0u, nested);
  EXPECT_EQ(static_cast<DWORD>(ERROR_POPUP_ALREADY_ACTIVE), nestedError);
  EXPECT_TRUE(Names(output.Take(), "ShowAt"));
  // Two calls to ShowAt, one opening: the nested one was turned away before the platform was asked
  // to show anything.
  EXPECT_EQ(1, driver.TimesOpened(loose->Menu));
  EXPECT_EQ(1, journal.Count("command 501 code 0", WM_COMMAND));
}

TEST_F(WindowObjectTest, AWindowEndingWhileItsMenuTracksGetsNoCommandAndTheMenuGoesOnce) {
  enum class End { InTheIdleMessage, ByAPostedMessage, ByATimer, MenuWindowOnly, AfterTheChoice };
  struct Row {
    const char* name;
    End end;
  };
  const Row rows[] = {
      {"destroyed by a message sent as the menu waits", End::InTheIdleMessage},
      {"destroyed by a posted message the menu loop dispatches", End::ByAPostedMessage},
      {"destroyed by a timer", End::ByATimer},
      {"the menu's own window destroyed, the owner alive", End::MenuWindowOnly},
      {"the menu's own window destroyed as the menu closes on a choice", End::AfterTheChoice},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    {
      ClearRecords();
      TSDIMainWindow* object = CommandWindow(UniqueTitle());
      // One handler serves both the posted message and the timer. It is added in every row, but
      // runs only where the row posts EndNow or starts the timer.
      const auto end = [](TAPIWindow& window, MessageRecord&) {
        DestroyWindow(window.Handle);
        return true;
      };
      ASSERT_TRUE(object->AddContextHandler(EndNow, end));
      ASSERT_TRUE(object->AddContextHandler(WM_TIMER, end));
      // Declared before the handler that refers to it and filled in only after Show, since the
      // child window needs its owner to exist. The handler reads the value when the menu closes,
      // by which time it is set.
      HWND menuWindow = nullptr;
      if (row.end == End::AfterTheChoice) {
        // WM_EXITMENULOOP reaches the owner once Enter has already closed the menu, but before
        // ShowAt returns. Destroying the menu's window here tests the gap between a choice and its
        // command: the choice must be dropped and ShowAt must still give 0.
        ASSERT_TRUE(
            object->AddContextHandler(WM_EXITMENULOOP, [&menuWindow](TAPIWindow&, MessageRecord&) {
              DestroyWindow(menuWindow);
              return false;
            }));
      }
      const HWND owner = Show(object);
      ASSERT_NE(nullptr, owner);
      // The window whose end deletes the menu object: the owner itself, or a
      // child of it.
      const bool child = row.end == End::MenuWindowOnly || row.end == End::AfterTheChoice;
      menuWindow = child ? CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, owner, nullptr,
                                           nullptr, nullptr)
                         : owner;
      ASSERT_NE(nullptr, menuWindow);
      // Installed before the menu is made, so that its one DestroyMenu can't be missed, whichever
      // path leads to it.
      DestroyMenuCounter counter;
      ASSERT_TRUE(counter.Installed());
      TAPopupMenu* menu = FilledMenu(menuWindow);
      // Kept aside because the menu object is deleted while ShowAt is still running. After that
      // call only this copy of the handle may be used; menu itself must not be touched.
      const HMENU handle = menu->Menu;
      MenuDriver driver;
      // The end, and behind it in the queue a choice that would run Copy; a
      // timer's end comes while the loop waits, and the choice after it.
      if (row.end == End::ByATimer) {
        // A WM_TIMER is handed out only when no posted message is waiting, so keys posted along
        // with the timer would overtake it and choose Copy first. Waiting in this step keeps the
        // end ahead of the choice.
        driver.ThenWait(
            [&](HWND, HWND) { SetTimer(owner, EndTimer, USER_TIMER_MINIMUM, nullptr); });
      } else if (row.end != End::AfterTheChoice) {
        // DestroyWindow is called directly in two rows. In one menuWindow is the owner itself, in
        // the other the child, so the same line ends the owner or leaves it alive.
        driver.Then([&](HWND, HWND shown) {
          if (row.end == End::ByAPostedMessage) {
            PostMessageA(owner, EndNow, 0, 0);
          } else {
            DestroyWindow(menuWindow);
          }
          PostMessageA(shown, WM_KEYDOWN, VK_DOWN, 1);
          PostMessageA(shown, WM_KEYDOWN, VK_RETURN, 1);
        });
      }
      // In the row that ends after the choice this is the choice itself, as no earlier step was
      // queued. In the timer's row it is the choice that comes too late.
      driver.ThenKeys({VK_DOWN, VK_RETURN});
      EXPECT_TRUE(ReadyForMenu(owner));
      const UINT chosen = menu->ShowAt(owner, ClientPointOf(owner, 5, 5));
      EXPECT_TRUE(driver.Tracked());
      EXPECT_EQ(0u, chosen);
      EXPECT_FALSE(IsWindow(menuWindow));
      // The owner must outlive the menu in just the rows where the menu hung on a child window; in
      // the others it is gone.
      EXPECT_EQ(child, IsWindow(owner) != FALSE);
      EXPECT_EQ(0u, journal.Size());
      EXPECT_FALSE(IsMenu(handle));
      EXPECT_EQ(1, counter.CallsFor(handle));
      EXPECT_EQ(0, counter.DeadHandleCalls());
      // Gives a command left in the queue its chance to run. Where the owner is still alive it
      // would reach the handlers and show in the journal.
      PumpMessages();
      EXPECT_TRUE(journal.Empty());
      if (IsWindow(owner)) DestroyWindow(owner);
    }
  }
}

// Takes the front: each row makes this program's window (or the window
// outside) the foreground one, so that the focus can be set.
TEST_F(WindowObjectTest, TheContextMenuPointIsTheMouseOnTheScreensOrTheFocusedControl) {
  const HWND window = Show(new TSDIMainWindow(nullptr, UniqueTitle()));
  ASSERT_NE(nullptr, window);
  const HWND edit = CreateWindowExA(0, "EDIT", "some text", WS_CHILD | WS_VISIBLE | WS_BORDER, 40,
                                    50, 120, 24, window, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, edit);
  const HWND other = CreatePlainWindow(nullptr, "not inside");
  ASSERT_NE(nullptr, other);
  Keep(other);
  // The rectangle round all the screens. Its left and top are negative when a screen lies left of
  // or above the primary one, so neither may be taken to be 0.
  const RECT screens{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  const POINT inside = ClientPointOf(window, 7, 9);
  // One coordinate -1 is a mouse's point on a screen left of or above the
  // primary one, not the keyboard's: on a single screen it lies on the edge.
  const POINT leftOfPrimary{-1 < screens.left ? screens.left : -1, 200};
  const POINT abovePrimary{300, -1 < screens.top ? screens.top : -1};
  // Both coordinates -1 is how WM_CONTEXTMENU says that it came from the keyboard. A single -1, as
  // in two of the rows, is still the mouse's.
  const LPARAM keyboard = MAKELPARAM(0xFFFF, 0xFFFF);
  enum class Want { Given, OnTheScreens, ClientCorner, UnderTheCaret };
  struct Row {
    const char* name;
    LPARAM lParam;
    HWND focus;
    Want want;
    POINT given;           // for Given
    HWND corner;           // for ClientCorner: whose client area's corner
    HWND caret = nullptr;  // a window given a caret of its own after the focus is set
  };
  // The words are signed: 0x7FFF is 32767 and 0x8000 is -32768, both far outside common screens.
  // Read as unsigned, 0x8000 would land on the right instead of the left.
  const Row rows[] = {
      {"the mouse inside", MAKELPARAM(inside.x, inside.y), window, Want::Given, inside, nullptr},
      {"the mouse far right and down",
       MAKELPARAM(0x7FFF, 0x7FFF),
       window,
       Want::OnTheScreens,
       {},
       nullptr},
      {"the mouse far left and up",
       MAKELPARAM(0x8000, 0x8000),
       window,
       Want::OnTheScreens,
       {},
       nullptr},
      {"the mouse at x -1", MAKELPARAM(0xFFFF, 200), window, Want::Given, leftOfPrimary, nullptr},
      {"the mouse at y -1", MAKELPARAM(300, 0xFFFF), window, Want::Given, abovePrimary, nullptr},
      {"the keyboard, the window focused", keyboard, window, Want::ClientCorner, {}, window},
      {"the keyboard, the EDIT focused", keyboard, edit, Want::UnderTheCaret, {}, nullptr},
      {"the keyboard, a window outside focused", keyboard, other, Want::ClientCorner, {}, window},
      {"the keyboard, the window focused, the caret the EDIT's",
       keyboard,
       window,
       Want::ClientCorner,
       {},
       window,
       edit},
      {"the keyboard, the EDIT focused, the caret the window's",
       keyboard,
       edit,
       Want::ClientCorner,
       {},
       edit,
       window},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetForegroundWindow(row.focus == other ? other : window);
    SetFocus(row.focus);
    ASSERT_EQ(row.focus, GetFocus());
    // These rows put the caret in a window other than the focused one. Its position then says
    // nothing about the focused control, so the corner of the client area is expected and not the
    // (30, 8) set here.
    if (row.caret) {
      // The thread's one caret, taken from the focused EDIT if it had it.
      ASSERT_TRUE(CreateCaret(row.caret, nullptr, 2, 12));
      ASSERT_TRUE(SetCaretPos(30, 8));
      ShowCaret(row.caret);
    }
    POINT point{-5555, -5555};
    ASSERT_TRUE(ContextMenuPoint(window, row.lParam, point));
    if (row.caret) DestroyCaret();
    // Checked in every row, and for OnTheScreens it is the whole check. PtInRect leaves out the
    // right and bottom edges: on a single screen 1920 wide, x may be at most 1919.
    EXPECT_TRUE(PtInRect(&screens, point)) << point.x << "," << point.y;
    switch (row.want) {
      case Want::Given:
        EXPECT_EQ(row.given.x, point.x);
        EXPECT_EQ(row.given.y, point.y);
        break;
      case Want::OnTheScreens:
        break;
      case Want::ClientCorner: {
        const POINT corner = ClientPointOf(row.corner, 0, 0);
        EXPECT_EQ(corner.x, point.x);
        EXPECT_EQ(corner.y, point.y);
        break;
      }
      // The caret is still the EDIT's own here, as this row makes no other. The menu must start at
      // the caret's x and below its top, yet within the EDIT, so that it hides neither the caret's
      // place nor leaves the control.
      case Want::UnderTheCaret: {
        POINT caret{};
        ASSERT_TRUE(GetCaretPos(&caret));
        ClientToScreen(edit, &caret);
        const RECT bounds = BoundsOf(edit);
        EXPECT_EQ(caret.x, point.x);
        EXPECT_GT(point.y, caret.y);
        EXPECT_TRUE(PtInRect(&bounds, point)) << point.x << "," << point.y;
        break;
      }
    }
  }
  // No window, or one of another thread: no point.
  POINT untouched{-5555, -5555};
  // The point is an output only on success. The value it was given must still be there after both
  // refusals.
  EXPECT_FALSE(ContextMenuPoint(nullptr, 0, untouched));
  EXPECT_FALSE(ContextMenuPoint(GetDesktopWindow(), 0, untouched));
  EXPECT_EQ(-5555, untouched.x);
}

// Takes the front and opens menus: each row that shows the menu makes the
// window the foreground one and drives the menu.
TEST_F(WindowObjectTest, TheWindowsOwnWmContextMenuShowsItsMenuAndNoOtherDoes) {
  TSDIMainWindow* object = CommandWindow(UniqueTitle());
  // For the rows that say so, the window's own hit test says the caption is
  // its client area and the client area its caption: the menu goes by the
  // default procedure's answer, not the window's.
  bool hitTestTurned = false;
  ASSERT_TRUE(object->AddContextHandler(
      WM_NCHITTEST, [&hitTestTurned](TAPIWindow& window, MessageRecord& message) {
        // Returning false leaves the message to the default handling, so the rows that don't ask
        // for the turned answer see an ordinary window. Borders and buttons keep their real answer
        // even when it is turned.
        if (!hitTestTurned) return false;
        const LRESULT real = DefWindowProcA(window.Handle, WM_NCHITTEST, 0, message.LParam);
        if (real != HTCLIENT && real != HTCAPTION) return false;
        message.Result = real == HTCLIENT ? HTCAPTION : HTCLIENT;
        return true;
      }));
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  const HWND taken = CreateWindowExA(0, "EDIT", "taken", WS_CHILD | WS_VISIBLE, 10, 10, 100, 24,
                                     window, nullptr, nullptr, nullptr);
  const HWND ownMenu = CreateWindowExA(0, "EDIT", "own", WS_CHILD | WS_VISIBLE, 10, 50, 100, 24,
                                       window, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, taken);
  ASSERT_NE(nullptr, ownMenu);
  TAPopupMenu* menu = FilledMenu(window);
  ASSERT_TRUE(object->SetContextMenu(menu));
  ASSERT_TRUE(object->TakeContextMenuOf(taken));
  const HWND outside = CreatePlainWindow(nullptr, "outside");
  Keep(outside);

  // Clear of both EDITs, which end at x 110 and y 74, so the hit is the window's own client area.
  const POINT client = ClientPointOf(window, 200, 120);
  const LPARAM mouse = MAKELPARAM(client.x, client.y);
  const LPARAM keyboard = MAKELPARAM(0xFFFF, 0xFFFF);
  RECT frame{};
  GetWindowRect(window, &frame);
  // On the caption: the system menu's, not the window's.
  const LPARAM caption = MAKELPARAM((frame.left + frame.right) / 2, frame.top + 5);
  enum class Delivery { Sent, Posted, FromAnotherThread };
  // The target and the window named in wParam are separate, because a posted message can name a
  // window other than the one it goes to. Several rows differ from a row that shows the menu in
  // that alone.
  struct Row {
    const char* name;
    HWND target;
    Delivery delivery;
    HWND wParam;
    LPARAM lParam;
    bool shown;
    bool hitTestTurned = false;
  };
  const Row rows[] = {
      {"a right-click in the client area", window, Delivery::Sent, window, mouse, true},
      {"the client area, which the window's hit test calls its caption", window, Delivery::Sent,
       window, mouse, true, true},
      {"the keyboard", window, Delivery::Sent, window, keyboard, true},
      {"posted, naming the window", window, Delivery::Posted, window, mouse, true},
      {"to the taken EDIT", taken, Delivery::Sent, taken, mouse, true},
      {"to the taken EDIT, posted", taken, Delivery::Posted, taken, keyboard, true},
      {"to an EDIT with its own menu", ownMenu, Delivery::Sent, ownMenu, mouse, false},
      {"posted, naming a window outside", window, Delivery::Posted, outside, mouse, false},
      {"posted, naming another thread's window", window, Delivery::Posted, GetDesktopWindow(),
       mouse, false},
      {"to the taken EDIT, naming a window outside", taken, Delivery::Posted, outside, mouse,
       false},
      {"posted, coordinates far off", window, Delivery::Posted, window, MAKELPARAM(0x7FFF, 0x7FFF),
       false},
      {"on the caption", window, Delivery::Sent, window, caption, false},
      {"on the caption, which the window's hit test calls its client area", window, Delivery::Sent,
       window, caption, false, true},
      {"sent from another thread", window, Delivery::FromAnotherThread, window, mouse, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    hitTestTurned = row.hitTestTurned;
    // The window's own answer really is turned round for these rows.
    const LRESULT expectedHit = row.lParam == caption ? HTCAPTION : HTCLIENT;
    const LRESULT turnedHit = expectedHit == HTCLIENT ? HTCAPTION : HTCLIENT;
    // Only these two points have a known hit test answer. The keyboard's value is no place at all,
    // and the far one lies outside the window.
    if (row.lParam == caption || row.lParam == mouse) {
      EXPECT_EQ(row.hitTestTurned ? turnedHit : expectedHit,
                SendMessageA(window, WM_NCHITTEST, 0, row.lParam));
    }
    MenuDriver driver;
    ASSERT_TRUE(driver.Installed());
    // Queued in the rows that must show nothing as well: if the window's menu did open there, Copy
    // would run and the journal would give it away.
    driver.ThenKeys({VK_DOWN, VK_RETURN});
    const WPARAM wParam = reinterpret_cast<WPARAM>(row.wParam);
    {
      ASSERT_TRUE(ReadyForMenu(window));
      switch (row.delivery) {
        case Delivery::Sent:
          SendMessageA(row.target, WM_CONTEXTMENU, wParam, row.lParam);
          break;
        case Delivery::Posted:
          PostMessageA(row.target, WM_CONTEXTMENU, wParam, row.lParam);
          break;
        case Delivery::FromAnotherThread:
          SendFromAnotherThread(row.target, WM_CONTEXTMENU, wParam, row.lParam);
          break;
      }
      // Delivers the posted messages; the sent ones have done their work already.
      PumpMessages();
      if (row.shown) {
        ASSERT_TRUE(driver.Tracked());
      }
    }
    // Counted by handle, so the menu an EDIT shows of its own, or the system menu, doesn't count
    // as the window's.
    EXPECT_EQ(row.shown ? 1 : 0, driver.TimesOpened(menu->Menu));
    EXPECT_EQ(row.shown ? 1 : 0, journal.Count("command 501 code 0", WM_COMMAND));
    EXPECT_TRUE(IsWindow(window));
  }
  hitTestTurned = false;
  // Taken away, it shows no more.
  ASSERT_TRUE(object->SetContextMenu(nullptr));
  MenuDriver driver;
  SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), mouse);
  EXPECT_EQ(0, driver.TimesOpened(menu->Menu));
}

// The program's point for the keyboard's menu of a focused control: a
// LISTBOX's menu opens under its selected row, not at its corner; the
// mouse's point and a point the program declines are left as they were.
TEST_F(WindowObjectTest, AProgramsPointPutsTheKeyboardsMenuUnderAListBoxsSelectedRow) {
  TSDIMainWindow* object = CommandWindow(UniqueTitle());
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  const HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 20, 20,
                                    150, 120, window, nullptr, nullptr, nullptr);
  const HWND button = CreateWindowExA(0, "BUTTON", "push", WS_CHILD | WS_VISIBLE, 20, 150, 100, 24,
                                      window, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, list);
  ASSERT_NE(nullptr, button);
  for (const char* text : {"one", "two", "three", "four"}) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  SendMessageA(list, LB_SETCURSEL, 2, 0);
  RECT third{};
  // The rectangle comes in the list's client coordinates. Its lower left corner, turned into
  // screen coordinates, is where the menu for "three", the row at index 2, must open.
  ASSERT_NE(LB_ERR, SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third)));
  POINT underTheRow{third.left, third.bottom};
  ClientToScreen(list, &underTheRow);
  const POINT listCorner = ClientPointOf(list, 0, 0);
  const POINT mouse = ClientPointOf(window, 200, 160);
  TAPopupMenu* menu = FilledMenu(window);
  ASSERT_TRUE(object->SetContextMenu(menu));
  // Both are shared by reference with the callback set in the loop: declines steers its answer,
  // asked collects the controls it was called for.
  bool declines = false;
  std::vector<HWND> asked;
  struct Row {
    const char* name;
    bool point;  // SetContextMenuPoint(SelectedRowPoint) or none
    bool declines;
    HWND focus;
    LPARAM lParam;
    POINT want;
    std::vector<HWND> asked;
  };
  const LPARAM keyboard = MAKELPARAM(0xFFFF, 0xFFFF);
  const Row rows[] = {
      {"the keyboard on the list, no point given", false, false, list, keyboard, listCorner, {}},
      {"the keyboard on the list", true, false, list, keyboard, underTheRow, {list}},
      {"the keyboard on the list, the program declines",
       true,
       true,
       list,
       keyboard,
       listCorner,
       {list}},
      {"the keyboard on a button, not a list",
       true,
       false,
       button,
       keyboard,
       ClientPointOf(button, 0, 0),
       {button}},
      {"the mouse on the list", true, false, list, MAKELPARAM(mouse.x, mouse.y), mouse, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    asked.clear();
    declines = row.declines;
    if (row.point) {
      ASSERT_TRUE(object->SetContextMenuPoint([&](HWND focus, POINT& client) {
        asked.push_back(focus);
        // When the program declines, the && stops before SelectedRowPoint, so client is not
        // written and the list's corner is expected.
        return !declines && SelectedRowPoint(focus, client);
      }));
    } else {
      // An empty function is accepted and stands for no point, which brings back the corner as the
      // place.
      ASSERT_TRUE(object->SetContextMenuPoint(TMenuPoint()));
    }
    ASSERT_TRUE(ReadyForMenu(window));
    SetFocus(row.focus);
    MenuDriver driver;
    ASSERT_TRUE(driver.Installed());
    std::vector<RECT> shownAt;
    NoteWhereItShows(driver, shownAt);
    // As the keyboard's Shift+F10 comes: to the focused control, whose
    // default procedure passes it up.
    SendMessageA(row.focus, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(row.focus), row.lParam);
    PumpMessages();
    ASSERT_TRUE(driver.Tracked());
    ASSERT_EQ(1u, shownAt.size());
    EXPECT_EQ(row.want.x, shownAt[0].left);
    EXPECT_EQ(row.want.y, shownAt[0].top);
    // Compares the calls as well as the place: one call with the focused control for the keyboard,
    // none for the mouse, whose point is used as it is.
    EXPECT_EQ(row.asked, asked);
  }
  // Not a list box, or none at all: no point, nothing written.
  POINT untouched{-5, -5};
  EXPECT_FALSE(SelectedRowPoint(button, untouched));
  EXPECT_FALSE(SelectedRowPoint(nullptr, untouched));
  EXPECT_FALSE(SelectedRowPoint(GetDesktopWindow(), untouched));
  // Empties the list, and the selection goes with the rows. It is a list box still, but has no row
  // to open under.
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  EXPECT_FALSE(SelectedRowPoint(list, untouched));
  EXPECT_EQ(-5, untouched.x);
  EXPECT_EQ(-5, untouched.y);
}

TEST_F(WindowObjectTest, SetContextMenuAndTakeContextMenuOfRefuseWhatTheyCannotKeep) {
  TSDIMainWindow* object = new TSDIMainWindow(nullptr, UniqueTitle());
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  const HWND other = Show(new TSDIMainWindow(nullptr, UniqueTitle("other")));
  ASSERT_NE(nullptr, other);
  const HWND edit =
      CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, window, nullptr, nullptr, nullptr);
  // Belongs to the other window, and would be gone when that window ends. The menu in the bar
  // below has the right window but hangs in a place ShowAt refuses.
  TAPopupMenu* othersMenu = FilledMenu(other);
  TAMainMenu* bar = NewMainMenu(window);
  TAPopupMenu* inBar = FilledMenu(window);
  ASSERT_TRUE(inBar->InsertInto(*bar, -1, "&Edit"));
  DebugOutput output;
  EXPECT_FALSE(object->SetContextMenu(othersMenu));
  EXPECT_FALSE(object->SetContextMenu(inBar));
  EXPECT_TRUE(Names(output.Take(), "SetContextMenu"));

  // Refused in turn: no window, a window that is not a child, the window itself and, after the one
  // success, the same EDIT a second time.
  EXPECT_FALSE(object->TakeContextMenuOf(nullptr));
  EXPECT_FALSE(object->TakeContextMenuOf(other));
  EXPECT_FALSE(object->TakeContextMenuOf(window));
  EXPECT_TRUE(object->TakeContextMenuOf(edit));
  EXPECT_FALSE(object->TakeContextMenuOf(edit));
  const std::vector<std::string> lines = output.Take();
  // Four refusals, one line each: the success in between must write nothing.
  EXPECT_EQ(4u, lines.size());
  EXPECT_TRUE(Names(lines, "TakeContextMenuOf"));
}

}  // namespace
