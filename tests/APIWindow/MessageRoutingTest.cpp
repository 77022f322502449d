// Which messages each window class answers itself, which go to its slots or
// its handler table and which fall through to DefWindowProcA; and that slots
// and handlers only ever work on a copy of the message.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "MemoryCanvas.h"
#include "TestWindows.h"
#include "WindowObjectFixture.h"

using namespace MenuDemo;

namespace {

// Numbers from WM_APP up have no meaning to the platform, so DefWindowProcA answers them with 0
// and a non-zero result must come from a handler.
const UINT Probe = WM_APP + 7;
const UINT OtherProbe = WM_APP + 8;
const UINT Unhandled = WM_APP + 9;

// HandlerA and HandlerB give different results, so the return value of SendMessageA and the
// journal each tell on their own which of them ran.
void HandlerA(MessageRecord& message) {
  journal.Add("A", message.Msg);
  message.Result = 0xA;
}
void HandlerB(MessageRecord& message) {
  journal.Add("B", message.Msg);
  message.Result = 0xB;
}
// Leaves Result untouched, so its name in the journal is the only sign that it ran.
void TableHandler(MessageRecord& message) {
  journal.Add("table", message.Msg);
}
// Puts the command id, the low word of WParam, into the journal name, so id 202 appears as
// "OnCommand 202".
void CommandSlot(MessageRecord& message) {
  journal.Add("OnCommand " + std::to_string(LOWORD(message.WParam)), message.Msg);
  message.Result = 9;
}

// An entry put straight into the table, past AddHandler, which refuses the
// messages a class answers itself: the dispatch must pass them by even so.
void PutEntry(TAPIWindow2* object, UINT message, MessageCallback handler) {
  // The table is two parallel lists: the id and the handler of one entry share an index, so both
  // must grow together. HandlerCount is a separate field and has to be brought into line
  // afterwards.
  object->HandlerIds->Add(static_cast<TIntegerList::Element>(message));
  object->HandlerProcs->Add(reinterpret_cast<TIntegerList::Element>(handler));
  object->HandlerCount = object->HandlerIds->Count();
}

// The window is asked to erase into a memory canvas larger than its client area, so that both the
// colour and the extent of the fill can be read back.
TEST_F(WindowObjectTest, EraseBackgroundFillsWithBackColor) {
  // The class background must differ from the colours used, or a fill with
  // it would pass unnoticed.
  ASSERT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNFACE));
  const COLORREF backColor = RGB(0x12, 0x9a, 0x34);
  // Differs from the back colour, so untouched pixels can be told from filled ones.
  const COLORREF sentinel = RGB(0x5a, 0xa5, 0x3c);
  for (const WindowClassRow& row : AllWindowClasses) {
    SCOPED_TRACE(row.name);
    TAPIWindow* object = row.make(UniqueTitle(row.name));
    EXPECT_EQ(Hex(GetSysColor(COLOR_BTNFACE)), Hex(object->BackColor));
    object->BackColor = backColor;
    HWND window = Show(object);
    ASSERT_NE(nullptr, window);

    const RECT client = ClientOf(window);
    // Ten pixels larger each way, leaving a margin that an overlong fill would spoil.
    MemoryCanvas canvas(client.right + 10, client.bottom + 10, sentinel);
    ASSERT_TRUE(canvas.Valid());
    // 1 tells the platform that the background has been erased, so it does no erasing of its own.
    EXPECT_EQ(1, SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0));
    EXPECT_EQ(Hex(backColor), Hex(canvas.Pixel(0, 0)));
    // The right and bottom edges are exclusive. For a client area of 200 by 100, pixel (199, 99)
    // is filled and (200, 100) keeps the sentinel.
    EXPECT_EQ(Hex(backColor), Hex(canvas.Pixel(client.right - 1, client.bottom - 1)));
    EXPECT_EQ(Hex(sentinel), Hex(canvas.Pixel(client.right, client.bottom)));

    // The platform's own erase of an invalidated window takes the same path.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
    HDC dc = GetDC(window);
    EXPECT_EQ(Hex(backColor), Hex(GetPixel(dc, client.right / 2, client.bottom / 2)));
    ReleaseDC(window, dc);
    DestroyWindow(window);
  }
}

// What the window answers and which cursor is current afterwards.
struct CursorOutcome {
  LRESULT result;
  HCURSOR cursor;
};

CursorOutcome Deliver(HWND window, LPARAM lParam, bool throughDefault) {
  // The I-beam is a cursor that no case expects, so a message that sets nothing leaves it in place
  // and shows up in the outcome.
  SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
  const LRESULT result =
      throughDefault
          ? DefWindowProcA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), lParam)
          : SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), lParam);
  return {result, GetCursor()};
}

// Goes into OnClassRecord before Show, because the cursor has to be in the record by the time the
// window class is registered.
void CrossClassCursor(WNDCLASSA& record) {
  record.hCursor = LoadCursorA(nullptr, IDC_CROSS);
}

// Plain functions, so that the case tables can hold them as pointers. Each returns the base type,
// whatever class it makes.
TAPIWindow* PlainWindow(const std::string& t) {
  return new Recorded<TAPIWindow>(t);
}
TAPIWindow* TableWindow(const std::string& t) {
  return new Recorded<TAPIWindow2>(t);
}
TAPIWindow* CursorWindow(const std::string& t) {
  return new Recorded<TAPIWindow3>(t);
}
TAPIWindow* HandCursorWindow(const std::string& t) {
  auto* object = new Recorded<TAPIWindow3>(t);
  // Set before the window exists. The tests tell this cursor from the arrow of TSDIMainWindow and
  // from the cross of the class.
  object->Cursor = LoadCursorA(nullptr, IDC_HAND);
  return object;
}
TAPIWindow* MainWindow(const std::string& t) {
  return new Recorded<TSDIMainWindow>(t);
}

// Every window's class cursor here is the cross, so the default handling
// (the class cursor) and each object's own cursor tell apart.
TEST_F(WindowObjectTest, SetCursorPerClass) {
  // From TAPIWindow3 on, the hit-test code alone decides: over the client the object answers, even
  // with a null Cursor or an odd mouse message, and elsewhere the default does.
  const struct {
    const char* name;
    TAPIWindow* (*make)(const std::string&);
    WORD hitTest;
    WORD mouseMessage;
    bool own;          // answered by the object: its Cursor and 1
    LPCSTR ownCursor;  // the object's Cursor, null for none
  } cases[] = {
      {"TAPIWindow over the client", PlainWindow, HTCLIENT, WM_MOUSEMOVE, false, nullptr},
      {"TAPIWindow over the caption", PlainWindow, HTCAPTION, WM_MOUSEMOVE, false, nullptr},
      {"TAPIWindow2 over the client", TableWindow, HTCLIENT, WM_MOUSEMOVE, false, nullptr},
      {"TAPIWindow3 without Cursor over the client", CursorWindow, HTCLIENT, WM_MOUSEMOVE, true,
       nullptr},
      {"TAPIWindow3 without Cursor, button down", CursorWindow, HTCLIENT, WM_LBUTTONDOWN, true,
       nullptr},
      {"TAPIWindow3 hand, no mouse message", HandCursorWindow, HTCLIENT, 0, true, IDC_HAND},
      {"TAPIWindow3 hand, odd mouse message", HandCursorWindow, HTCLIENT, 0xFFFF, true, IDC_HAND},
      {"TAPIWindow3 hand over the caption", HandCursorWindow, HTCAPTION, WM_MOUSEMOVE, false,
       nullptr},
      {"TAPIWindow3 hand over the left border", HandCursorWindow, HTLEFT, WM_MOUSEMOVE, false,
       nullptr},
      {"TAPIWindow3 hand nowhere", HandCursorWindow, HTNOWHERE, WM_MOUSEMOVE, false, nullptr},
      {"TSDIMainWindow over the client", MainWindow, HTCLIENT, WM_MOUSEMOVE, true, IDC_ARROW},
      {"TSDIMainWindow at the bottom-right corner", MainWindow, HTBOTTOMRIGHT, WM_MOUSEMOVE, false,
       nullptr},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    TAPIWindow* object = row.make(UniqueTitle());
    object->OnClassRecord = CrossClassCursor;
    HWND window = Show(object);
    ASSERT_NE(nullptr, window);

    // WM_SETCURSOR carries the hit-test code in the low word of lParam and the mouse message in
    // the high word.
    const LPARAM lParam = MAKELPARAM(row.hitTest, row.mouseMessage);
    const CursorOutcome got = Deliver(window, lParam, false);
    if (row.own) {
      EXPECT_EQ(1, got.result);
      // Comparing handles works because LoadCursorA returns the same shared handle each time for a
      // system cursor. With a null Cursor the object still answers 1 and no cursor is shown.
      EXPECT_EQ(row.ownCursor ? LoadCursorA(nullptr, row.ownCursor) : nullptr, got.cursor);
    } else {
      // What the default does over a border or caption is left to the platform, so it is measured
      // on the same window instead of being written into the table.
      const CursorOutcome expected = Deliver(window, lParam, true);
      EXPECT_EQ(expected.result, got.result);
      EXPECT_EQ(expected.cursor, got.cursor);
      if (row.hitTest == HTCLIENT) {
        // A fixed expectation beside the comparison: two outcomes that both left the I-beam would
        // be equal and still wrong.
        EXPECT_EQ(LoadCursorA(nullptr, IDC_CROSS), got.cursor);
      }
    }
    DestroyWindow(window);
  }
}

TEST_F(WindowObjectTest, CursorFieldAsConstructed) {
  auto* direct = new TAPIWindow3(nullptr, UniqueTitle());
  auto* main = new TSDIMainWindow(nullptr, UniqueTitle());
  EXPECT_EQ(nullptr, direct->Cursor);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), main->Cursor);
  // Neither object was ever given a window, so the test deletes them itself instead of destroying
  // a window.
  delete direct;
  delete main;
}

// WM_SETCURSOR belongs to the handler table in TAPIWindow2 and never in
// TAPIWindow3, whatever the hit-test code.
TEST_F(WindowObjectTest, SetCursorAndTheHandlerTable) {
  const struct {
    const char* name;
    TAPIWindow* (*make)(const std::string&);
    WORD hitTest;
    bool reachesTable;
  } cases[] = {
      {"TAPIWindow2 over the client", TableWindow, HTCLIENT, true},
      {"TAPIWindow2 over the caption", TableWindow, HTCAPTION, true},
      {"TAPIWindow3 over the client", HandCursorWindow, HTCLIENT, false},
      {"TAPIWindow3 over the caption", HandCursorWindow, HTCAPTION, false},
      {"TSDIMainWindow over the client", MainWindow, HTCLIENT, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    journal.Clear();
    TAPIWindow* object = row.make(UniqueTitle());
    EXPECT_EQ(row.reachesTable, AsTable(object)->AddHandler(WM_SETCURSOR, HandlerA));
    // Where AddHandler has refused, the entry is forced in, so the silence checked below comes
    // from the dispatch and not from an empty table.
    if (!row.reachesTable) PutEntry(AsTable(object), WM_SETCURSOR, HandlerA);
    HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    // Cleared again because creating and showing the window may already have written to the
    // journal.
    journal.Clear();

    const LRESULT result = SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                                        MAKELPARAM(row.hitTest, WM_MOUSEMOVE));
    if (row.reachesTable) {
      // The handler's result comes back unchanged, so a non-zero Result ends the matter and the
      // default handling does not replace it.
      EXPECT_EQ(0xA, result);
      EXPECT_TRUE(journal.Matches({{"A", WM_SETCURSOR}}));
    } else {
      EXPECT_TRUE(journal.Empty());
    }
    DestroyWindow(window);
  }
}

std::vector<const WindowClassRow*> TableClasses() {
  std::vector<const WindowClassRow*> rows;
  // The address is that of the element in AllWindowClasses, since the loop variable is a
  // reference. A copy here would leave pointers to a dead local.
  for (const WindowClassRow& row : AllWindowClasses)
    if (row.hasTable) rows.push_back(&row);
  return rows;
}

// Dispatch searches from index 0 and stops at the first match, so of two handlers for one message
// only the earlier runs.
TEST_F(WindowObjectTest, HandlerTableDispatch) {
  for (const WindowClassRow* row : TableClasses()) {
    SCOPED_TRACE(row->name);
    TAPIWindow2* object = AsTable(row->make(UniqueTitle(row->name)));
    ASSERT_TRUE(object->AddHandler(Probe, HandlerA));
    ASSERT_TRUE(object->AddHandler(OtherProbe, HandlerB));
    // A second entry for the same message is accepted. The table now holds Probe with A,
    // OtherProbe with B and Probe with B, in that order.
    ASSERT_TRUE(object->AddHandler(Probe, HandlerB));
    EXPECT_EQ(3, object->HandlerCount);
    HWND window = Show(object);
    ASSERT_NE(nullptr, window);

    const struct {
      const char* name;
      UINT message;
      LRESULT result;
      std::vector<JournalRow> events;
    } cases[] = {
        {"first index wins", Probe, 0xA, {{"A", Probe}}},
        {"second entry", OtherProbe, 0xB, {{"B", OtherProbe}}},
        {"not in the table", Unhandled, 0, {}},
    };
    for (const auto& step : cases) {
      SCOPED_TRACE(step.name);
      journal.Clear();
      EXPECT_EQ(step.result, SendMessageA(window, step.message, 0, 0));
      EXPECT_TRUE(journal.Matches(step.events));
    }

    // Removing the first entry for Probe uncovers the second one.
    EXPECT_TRUE(object->RemoveHandler(Probe));
    // OtherProbe with B and Probe with B remain. Removal takes one entry and closes the gap in
    // both lists, so ids and handlers still match.
    EXPECT_EQ(2, object->HandlerCount);
    journal.Clear();
    EXPECT_EQ(0xB, SendMessageA(window, Probe, 0, 0));
    EXPECT_TRUE(journal.Matches({{"B", Probe}}));
    EXPECT_TRUE(object->RemoveHandler(Probe));
    // Both Probe entries are gone, so there is nothing to remove. This and the null handler below
    // are refused without changing the count, which stays at 1 for OtherProbe.
    EXPECT_FALSE(object->RemoveHandler(Probe));
    EXPECT_FALSE(object->AddHandler(Probe, nullptr));
    EXPECT_EQ(1, object->HandlerCount);
    journal.Clear();
    EXPECT_EQ(0, SendMessageA(window, Probe, 0, 0));
    EXPECT_TRUE(journal.Empty());
    // The last entry gone, the table is empty and off: nothing it held runs.
    EXPECT_TRUE(object->RemoveHandler(OtherProbe));
    EXPECT_EQ(0, object->HandlerCount);
    journal.Clear();
    EXPECT_EQ(0, SendMessageA(window, OtherProbe, 0, 0));
    EXPECT_TRUE(journal.Empty());
    DestroyWindow(window);
  }
}

// The messages each class answers itself: WM_CREATE, WM_DESTROY,
// WM_ERASEBKGND and WM_COMMAND, and WM_SETCURSOR (last) from TAPIWindow3 on.
std::vector<UINT> ReservedMessages(const WindowClassRow& row) {
  const UINT answered[] = {WM_CREATE, WM_DESTROY, WM_ERASEBKGND, WM_COMMAND, WM_SETCURSOR};
  // WM_SETCURSOR must stay last, because the range is shortened by one for classes that do not own
  // it: five messages with it, four without.
  return std::vector<UINT>(std::begin(answered), std::end(answered) - (row.ownsSetCursor ? 0 : 1));
}

// An entry for a message the class answers itself would never run, so
// AddHandler refuses it and adds nothing; every other message number is
// taken, compared whole (0x10001 is not WM_CREATE).
TEST_F(WindowObjectTest, AddHandlerRefusesExactlyTheMessagesTheClassAnswersItself) {
  for (const WindowClassRow* row : TableClasses()) {
    SCOPED_TRACE(row->name);
    TAPIWindow2* object = AsTable(row->make(UniqueTitle(row->name)));
    const std::vector<UINT> reserved = ReservedMessages(*row);
    std::vector<UINT> messages;
    // Covers every number below WM_USER, which is 0x400, so each reserved message is met once
    // among 1024 numbers.
    for (UINT message = 0; message < WM_USER; ++message) messages.push_back(message);
    // The edges of the higher ranges, and two numbers whose low word alone equals a reserved
    // message.
    for (UINT message : {UINT{WM_USER}, UINT{WM_APP}, 0xBFFFu, 0xC000u, 0xFFFFu,
                         0x10000u | WM_CREATE, 0x10000u | WM_COMMAND, 0xFFFFFFFFu}) {
      messages.push_back(message);
    }
    std::int32_t taken = 0;
    for (const UINT message : messages) {
      SCOPED_TRACE(message);
      const bool own = std::find(reserved.begin(), reserved.end(), message) != reserved.end();
      EXPECT_EQ(own, object->AnswersItself(message));
      EXPECT_EQ(!own, object->AddHandler(message, TableHandler));
      if (!own) ++taken;
      // Checked after each message, so a refusal that still added an entry is caught where it
      // happens. Of 1032 numbers, 1028 are taken with four reserved and 1027 with five.
      EXPECT_EQ(taken, object->HandlerCount);
    }
    EXPECT_EQ(taken, object->HandlerIds->Count());
    for (const UINT message : reserved) {
      // Searches the ids list itself, since a matching count would not show which ids went in.
      EXPECT_EQ(-1, object->HandlerIds->IndexOf(static_cast<TIntegerList::Element>(message)));
    }
    delete object;
  }
}

// Messages the classes answer themselves never reach the table, even with
// their slots empty and an entry put in past AddHandler.
TEST_F(WindowObjectTest, ReservedMessagesNeverReachTheTable) {
  for (const WindowClassRow* row : TableClasses()) {
    SCOPED_TRACE(row->name);
    journal.Clear();
    TAPIWindow2* object = AsTable(row->make(UniqueTitle(row->name)));
    // Put in before Show so that the entry for WM_CREATE is already there when the window is
    // created.
    for (UINT message : ReservedMessages(*row)) PutEntry(object, message, TableHandler);
    HWND window = Show(object);
    ASSERT_NE(nullptr, window);

    MemoryCanvas canvas(20, 20, RGB(1, 2, 3));
    ASSERT_TRUE(canvas.Valid());
    EXPECT_EQ(1, SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0));
    // The slot is empty, so 0 comes from the default handling and not from the forced table entry.
    EXPECT_EQ(0, SendMessageA(window, WM_COMMAND, MAKEWPARAM(201, 0), 0));
    if (row->ownsSetCursor) {
      SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      // Over the caption the class leaves the cursor to the default, yet the message must not
      // reach the table on the way.
      SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                   MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
    }
    // Destroyed before the journal is read, so that WM_DESTROY is covered too. Other journal
    // entries are allowed; only "table" is not.
    DestroyWindow(window);
    for (const JournalRow& row : journal.Rows()) EXPECT_NE("table", row.who) << Describe(row);
  }
}

// Message numbers are compared whole: 0x10001 is not WM_CREATE.
TEST_F(WindowObjectTest, MessageNumbersCompareAsWholeNumbers) {
  // This is 0x10001, whose low 16 bits equal WM_CREATE. A comparison cut to a word would take the
  // two for the same message.
  const UINT highCreate = 0x10000 | WM_CREATE;
  for (const WindowClassRow* row : TableClasses()) {
    SCOPED_TRACE(row->name);
    journal.Clear();
    TAPIWindow2* object = AsTable(row->make(UniqueTitle(row->name)));
    object->OnCreate = [](MessageRecord& message) { journal.Add("OnCreate", message.Msg); };
    ASSERT_TRUE(object->AddHandler(highCreate, HandlerA));

    MessageRecord record{highCreate, 0, 0, 0};
    // Called directly instead of through SendMessageA, because the platform reserves the high word
    // of a message number and need not deliver it whole.
    object->HandleMessage(record);
    EXPECT_EQ(0xA, record.Result);
    MessageRecord create{WM_CREATE, 0, 0, 0};
    object->HandleMessage(create);
    // The slot only writes to the journal and leaves Result at 0, while the journal shows that it
    // ran and HandlerA did not run a second time.
    EXPECT_EQ(0, create.Result);
    EXPECT_TRUE(journal.Matches({{"A", highCreate}, {"OnCreate", WM_CREATE}}));
    delete object;
  }
}

TEST_F(WindowObjectTest, CommandGoesToOnCommandOrDefault) {
  for (const WindowClassRow& row : AllWindowClasses) {
    SCOPED_TRACE(row.name);
    journal.Clear();
    TAPIWindow* object = row.make(UniqueTitle(row.name));
    // A rival entry in the table, so that an empty slot is shown to lead to the default and not to
    // a table handler.
    if (row.hasTable) PutEntry(AsTable(object), WM_COMMAND, TableHandler);
    HWND window = Show(object);
    ASSERT_NE(nullptr, window);

    EXPECT_EQ(0, SendMessageA(window, WM_COMMAND, MAKEWPARAM(202, 0), 0));
    EXPECT_TRUE(journal.Empty());
    EXPECT_TRUE(IsWindow(window));

    // Set on a live window: the slot is looked up when a message arrives, so the change counts
    // from the next command on.
    object->OnCommand = CommandSlot;
    EXPECT_EQ(9, SendMessageA(window, WM_COMMAND, MAKEWPARAM(202, 0), 0));
    EXPECT_TRUE(journal.Matches({{"OnCommand 202", WM_COMMAND}}));
    DestroyWindow(window);
  }
}

// Handlers that rewrite the message they were given: if the rewrite were
// passed on, DefWindowProcA would close the window or change its caption.
const char Hijacked[] = "hijacked";
// The rewriting handlers leave Result at 0, which lets the message go on to the default. Only then
// can a rewrite that leaked through do visible harm.
void RewriteToClose(MessageRecord& message) {
  journal.Add("rewrite", message.Msg);
  message.Msg = WM_CLOSE;
  message.WParam = 0;
  message.LParam = 0;
}
void RewriteToSetText(MessageRecord& message) {
  journal.Add("rewrite", message.Msg);
  message.Msg = WM_SETTEXT;
  message.WParam = 0;
  message.LParam = reinterpret_cast<LPARAM>(Hijacked);
}
// Keeps Msg as it is, so for WM_SETTEXT this one would show a leak of LParam alone: the caption
// would become "hijacked".
void RewriteTextOnly(MessageRecord& message) {
  journal.Add("rewrite", message.Msg);
  message.WParam = 77;
  message.LParam = reinterpret_cast<LPARAM>(Hijacked);
}

// The handler runs, then the original message goes to the default. The window's survival and its
// caption show which version was passed on.
TEST_F(WindowObjectTest, RewritingTheCopyChangesNothingPassedOn) {
  const struct {
    const char* name;
    MessageCallback rewrite;
  } rewrites[] = {
      {"into WM_CLOSE", RewriteToClose},
      {"into WM_SETTEXT", RewriteToSetText},
      {"WParam and LParam only", RewriteTextOnly},
  };
  for (const WindowClassRow& row : AllWindowClasses) {
    for (const auto& rewrite : rewrites) {
      SCOPED_TRACE(std::string(row.name) + " " + rewrite.name);
      journal.Clear();
      const std::string title = UniqueTitle(row.name);
      TAPIWindow* object = row.make(title);
      object->OnCommand = rewrite.rewrite;
      if (row.hasTable) {
        ASSERT_TRUE(AsTable(object)->AddHandler(WM_SETTEXT, rewrite.rewrite));
      }
      HWND window = Show(object);
      ASSERT_NE(nullptr, window);

      EXPECT_EQ(0, SendMessageA(window, WM_COMMAND, MAKEWPARAM(201, 0), 0));
      EXPECT_TRUE(IsWindow(window));
      // The caption must still be the title given at construction, since a WM_COMMAND turned into
      // WM_SETTEXT would have replaced it.
      EXPECT_EQ(title, CaptionOf(window));
      if (row.hasTable) {
        // The handler is called first and leaves Result at 0, after which the default sets the
        // text the caller asked for and returns non-zero.
        EXPECT_NE(0, SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("asked for")));
        EXPECT_TRUE(IsWindow(window));
        EXPECT_EQ("asked for", CaptionOf(window));
      }
      // One entry for WM_COMMAND and, where there is a table, one for WM_SETTEXT. This proves that
      // the handler did run, without which the checks above would mean nothing.
      EXPECT_EQ(row.hasTable ? 2u : 1u, journal.Size());
      if (IsWindow(window)) DestroyWindow(window);
    }
  }
}

// Changes every field to a value the caller does not use, so each one that leaks back is noticed.
// Result is non-zero, so the message counts as answered.
void RewriteAll(MessageRecord& message) {
  message.Msg = WM_CLOSE;
  message.WParam = 1;
  message.LParam = 2;
  message.Result = 42;
}

// The caller's record gets the Result back and keeps everything else.
TEST_F(WindowObjectTest, OnlyResultComesBackToTheCaller) {
  for (const WindowClassRow& row : AllWindowClasses) {
    SCOPED_TRACE(row.name);
    TAPIWindow* object = row.make(UniqueTitle(row.name));
    // Slots and table entries are separate ways to a handler, and the same one is put on each so
    // that both are held to the rule.
    object->OnCommand = RewriteAll;
    object->OnCreate = RewriteAll;
    if (row.hasTable) {
      ASSERT_TRUE(AsTable(object)->AddHandler(Probe, RewriteAll));
    }

    std::vector<UINT> messages = {WM_CREATE, WM_COMMAND};
    if (row.hasTable) messages.push_back(Probe);
    for (UINT message : messages) {
      SCOPED_TRACE(message);
      // Fresh for each message, so a field changed by one call cannot carry over into the next.
      MessageRecord record{message, 0x1234, 0x5678, 0};
      // Calling HandleMessage directly lets the test look at the record afterwards, and no window
      // is needed. The object therefore has to be deleted below.
      object->HandleMessage(record);
      EXPECT_EQ(message, record.Msg);
      EXPECT_EQ(0x1234u, record.WParam);
      EXPECT_EQ(0x5678, record.LParam);
      EXPECT_EQ(42, record.Result);
    }
    delete object;
  }
}

}  // namespace
