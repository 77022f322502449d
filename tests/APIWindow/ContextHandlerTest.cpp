// Handlers with context and commands by identifier on window objects: what
// reaches them, what the window answers (0 included), what is refused, the
// state pass of a drop-down, and handlers that end their own window.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <MenuDemo/LayerIds.h>

#include "CheckingAllocator.h"
#include "DebugOutput.h"
#include "MenuReadback.h"
#include "WindowObjectFixture.h"

using namespace MenuDemo;

namespace {

const UINT Probe = WM_APP + 21;
const UINT Other = WM_APP + 22;

void PlainProbe(MessageRecord& message) {
  journal.Add("plain", message.Msg);
  message.Result = 0x77;
}
void CommandSlot(MessageRecord& message) {
  journal.Add("OnCommand " + std::to_string(LOWORD(message.WParam)), message.Msg);
}

// A point in the window's client area, as WM_NCHITTEST carries it.
LPARAM ClientPoint(HWND window) {
  POINT point{10, 10};
  ClientToScreen(window, &point);
  return MAKELPARAM(point.x, point.y);
}

// An object whose member function is a handler: its own state, no globals.
struct Counter {
  int count = 0;
  bool Count(TAPIWindow& window, MessageRecord& message) {
    (void)window;
    ++count;
    message.Result = 1000 + count;
    return true;
  }
};

TEST_F(WindowObjectTest, ContextHandlersGetTheirWindowAndTheirOwnState) {
  // Two windows of one class, one handler each built by the same code: each
  // sees its own object and its own captures.
  TSDIMainWindow* objects[2];
  HWND windows[2];
  int calls[2] = {0, 0};
  const std::string title = UniqueTitle();
  for (int i = 0; i < 2; ++i) {
    objects[i] = new TSDIMainWindow(nullptr, title);
    TAPIWindow* expected = objects[i];
    int* count = &calls[i];
    ASSERT_TRUE(objects[i]->AddContextHandler(Probe, [expected, count, i](TAPIWindow& window,
                                                                          MessageRecord& message) {
      EXPECT_EQ(expected, &window);
      ++*count;
      message.Result = static_cast<LRESULT>(100) * (i + 1) + static_cast<LRESULT>(message.WParam);
      return true;
    }));
    windows[i] = Show(objects[i]);
    ASSERT_NE(nullptr, windows[i]);
  }
  EXPECT_EQ(105, SendMessageA(windows[0], Probe, 5, 0));
  EXPECT_EQ(207, SendMessageA(windows[1], Probe, 7, 0));
  EXPECT_EQ(1, calls[0]);
  EXPECT_EQ(1, calls[1]);

  // An object and its member function.
  Counter counter;
  ASSERT_TRUE(objects[0]->AddContextHandler(Other, TWindowHandler(&counter, &Counter::Count)));
  EXPECT_EQ(1001, SendMessageA(windows[0], Other, 0, 0));
  EXPECT_EQ(1002, SendMessageA(windows[0], Other, 0, 0));
  // Removed, the message goes to the default again.
  EXPECT_TRUE(objects[0]->RemoveContextHandler(Other));
  EXPECT_FALSE(objects[0]->RemoveContextHandler(Other));
  EXPECT_EQ(0, SendMessageA(windows[0], Other, 0, 0));
  EXPECT_EQ(2, counter.count);
}

TEST_F(WindowObjectTest, AContextHandlerCanAnswerZero) {
  // WM_NCHITTEST over the client area: DefWindowProcA answers HTCLIENT, so
  // an answer of 0 (HTNOWHERE) can only come from the handler.
  struct Row {
    const char* name;
    bool answered;
    LRESULT result;
    bool defaultAnswer;  // the window answers what DefWindowProcA does
  };
  const Row rows[] = {
      {"answered 0", true, HTNOWHERE, false},
      {"answered HTCAPTION", true, HTCAPTION, false},
      {"not answered, Result left 0", false, 0, true},
      {"not answered, Result set", false, HTCAPTION, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
    ASSERT_TRUE(
        object->AddContextHandler(WM_NCHITTEST, [&row](TAPIWindow&, MessageRecord& message) {
          message.Result = row.result;
          return row.answered;
        }));
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    const LPARAM point = ClientPoint(window);
    const LRESULT byDefault = DefWindowProcA(window, WM_NCHITTEST, 0, point);
    ASSERT_EQ(HTCLIENT, byDefault);
    EXPECT_EQ(row.defaultAnswer ? byDefault : row.result,
              SendMessageA(window, WM_NCHITTEST, 0, point));
    DestroyWindow(window);
  }
  // A plain callback keeps the rule that 0 is no answer.
  auto* plain = new TSDIMainWindow(nullptr, UniqueTitle("plain"));
  ASSERT_TRUE(plain->AddHandler(WM_NCHITTEST, [](MessageRecord& message) { message.Result = 0; }));
  const HWND window = Show(plain);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(HTCLIENT, SendMessageA(window, WM_NCHITTEST, 0, ClientPoint(window)));
}

TEST_F(WindowObjectTest, AnAnswerOfZeroKeepsTheSessionAndTheWindow) {
  // The two answers a program most needs to be 0: "do not end the session"
  // and, at WM_CLOSE, nothing at all, with the window kept.
  auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
  ASSERT_TRUE(object->AddContextHandler(WM_QUERYENDSESSION, [](TAPIWindow&, MessageRecord& m) {
    m.Result = FALSE;
    return true;
  }));
  ASSERT_TRUE(
      object->AddContextHandler(WM_CLOSE, [](TAPIWindow&, MessageRecord&) { return true; }));
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(TRUE, DefWindowProcA(window, WM_QUERYENDSESSION, 0, 0));
  EXPECT_EQ(FALSE, SendMessageA(window, WM_QUERYENDSESSION, 0, 0));
  EXPECT_EQ(0, SendMessageA(window, WM_CLOSE, 0, 0));
  EXPECT_TRUE(IsWindow(window));
}

// A window with something unsaved: the session's end asks the window's
// question and takes its answer, FALSE included, and a second end message
// while the question is open is answered FALSE without asking again.
TEST_F(WindowObjectTest, AskBeforeSessionEndsMakesTheQuestionTheSessionsAnswer) {
  struct Row {
    const char* name;
    bool answer;      // the question's
    bool askAgain;    // the question sends the window WM_QUERYENDSESSION itself
    LRESULT session;  // the window's answer
  };
  const Row rows[] = {
      {"let go", true, false, TRUE},
      {"kept", false, false, FALSE},
      {"asked again while the question is open", true, true, TRUE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int asked = 0;
    LRESULT inner = -1;
    auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
    ASSERT_TRUE(object->AskBeforeSessionEnds([&](TAPIWindow& window) {
      ++asked;
      EXPECT_EQ(object, &window);
      if (row.askAgain) inner = SendMessageA(window.Handle, WM_QUERYENDSESSION, 0, 0);
      return row.answer;
    }));
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(row.session, SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    EXPECT_EQ(1, asked);
    EXPECT_EQ(row.askAgain ? FALSE : -1, inner);
    // Asked anew at the next end, and the session's end closes nothing.
    EXPECT_EQ(row.session, SendMessageA(window, WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(2, asked);
    EXPECT_TRUE(IsWindow(window));
    DestroyWindow(window);
  }
  // Refused with a line: an empty question, a second one, and one where
  // the message has a handler already.
  DebugOutput debug;
  auto* object = new TSDIMainWindow(nullptr, UniqueTitle("refused"));
  EXPECT_FALSE(object->AskBeforeSessionEnds(TEndQuestion()));
  ASSERT_TRUE(object->AskBeforeSessionEnds([](TAPIWindow&) { return false; }));
  EXPECT_FALSE(object->AskBeforeSessionEnds([](TAPIWindow&) { return true; }));
  auto* handled = new TSDIMainWindow(nullptr, UniqueTitle("handled"));
  ASSERT_TRUE(handled->AddContextHandler(WM_QUERYENDSESSION,
                                         [](TAPIWindow&, MessageRecord&) { return false; }));
  EXPECT_FALSE(handled->AskBeforeSessionEnds([](TAPIWindow&) { return true; }));
  EXPECT_EQ((std::vector<std::string>{
                "MenuDemo: AskBeforeSessionEnds refused: the question is empty\n",
                "MenuDemo: AddContextHandler refused: the message has a handler already\n",
                "MenuDemo: AddContextHandler refused: the message has a handler already\n"}),
            debug.Take());
  // The first question is the one that answers.
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(FALSE, SendMessageA(window, WM_QUERYENDSESSION, 0, 0));
  delete handled;
}

TEST_F(WindowObjectTest, ContextHandlersAreRefusedWithAReason) {
  DebugOutput debug;
  auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
  ASSERT_TRUE(object->AddContextHandler(Probe, [](TAPIWindow&, MessageRecord& m) {
    m.Result = 1;
    return true;
  }));
  ASSERT_TRUE(object->AddHandler(Other, PlainProbe));
  struct Row {
    const char* name;
    UINT message;
    bool empty;
    const char* reason;
  };
  const Row rows[] = {
      {"empty handler", WM_APP + 30, true, "the handler is empty"},
      {"WM_COMMAND, the class's own", WM_COMMAND, false, "the class answers the message itself"},
      {"WM_ERASEBKGND", WM_ERASEBKGND, false, "the class answers the message itself"},
      {"WM_SETCURSOR, TAPIWindow3's own", WM_SETCURSOR, false,
       "the class answers the message itself"},
      {"twice for one message", Probe, false, "the message has a handler already"},
      {"a plain handler there", Other, false, "the message has a handler already"},
  };
  bool ran = false;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    debug.Take();
    TWindowHandler handler;
    if (!row.empty) {
      handler = [&ran](TAPIWindow&, MessageRecord& m) {
        ran = true;
        m.Result = 99;
        return true;
      };
    }
    EXPECT_FALSE(object->AddContextHandler(row.message, std::move(handler)));
    const std::vector<std::string> lines = debug.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(std::string("MenuDemo: AddContextHandler refused: ") + row.reason + "\n", lines[0]);
  }
  // The table is as it was: the first handlers answer, the refused never run.
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(1, SendMessageA(window, Probe, 0, 0));
  EXPECT_EQ(0x77, SendMessageA(window, Other, 0, 0));
  EXPECT_EQ(0, SendMessageA(window, WM_APP + 30, 0, 0));
  EXPECT_FALSE(ran);

  // A window whose end has begun takes no more handlers or commands.
  struct Ending {
    bool handlerAdded = true;
    bool commandAdded = true;
    std::vector<std::string> lines;
  };
  static Ending ending;
  ending = Ending{};
  static DebugOutput* watching = &debug;
  object->OnDestroy = [](MessageRecord&) {
    auto* self = static_cast<TAPIWindow2*>(observed.current);
    watching->Take();
    ending.handlerAdded =
        self->AddContextHandler(WM_APP + 31, [](TAPIWindow&, MessageRecord&) { return true; });
    ending.commandAdded = self->AddCommand(150, [](TAPIWindow&, MessageRecord&) { return true; });
    ending.lines = watching->Take();
  };
  observed.current = object;
  DestroyWindow(window);
  EXPECT_FALSE(ending.handlerAdded);
  EXPECT_FALSE(ending.commandAdded);
  EXPECT_EQ((std::vector<std::string>{"MenuDemo: AddContextHandler refused: the window has ended\n",
                                      "MenuDemo: AddCommand refused: the window has ended\n"}),
            ending.lines);
}

// A message has plain handlers or one with context, never both, whichever
// came first: the one with context answers first whatever it says, so a
// plain handler beside it would never run.
TEST_F(WindowObjectTest, APlainHandlerAndOneWithContextForOneMessageAreNeverBoth) {
  static int plainRuns;
  plainRuns = 0;
  const MessageCallback plain = [](MessageRecord& m) {
    ++plainRuns;
    m.Result = 7;
  };
  auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
  // Not answered: the message goes on to the default procedure.
  ASSERT_TRUE(object->AddContextHandler(Probe, [](TAPIWindow&, MessageRecord&) { return false; }));
  EXPECT_FALSE(object->AddHandler(Probe, plain));
  ASSERT_TRUE(object->AddHandler(Other, plain));
  EXPECT_FALSE(object->AddContextHandler(Other, [](TAPIWindow&, MessageRecord& m) {
    m.Result = 9;
    return true;
  }));
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(0, SendMessageA(window, Probe, 0, 0));
  EXPECT_EQ(0, plainRuns);
  EXPECT_EQ(7, SendMessageA(window, Other, 0, 0));
  EXPECT_EQ(1, plainRuns);
  // The refused entry was never stored: without the handler with context
  // the message has no handler at all, until one is added.
  ASSERT_TRUE(object->RemoveContextHandler(Probe));
  EXPECT_EQ(0, SendMessageA(window, Probe, 0, 0));
  EXPECT_EQ(1, plainRuns);
  ASSERT_TRUE(object->AddHandler(Probe, plain));
  EXPECT_EQ(7, SendMessageA(window, Probe, 0, 0));
  EXPECT_EQ(2, plainRuns);
}

TEST_F(WindowObjectTest, DeliveringToAContextHandlerAllocatesNothing) {
  auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
  const std::string captured(64, 'x');  // on the heap, in the handler's block
  ASSERT_TRUE(object->AddContextHandler(Probe, [captured](TAPIWindow&, MessageRecord& m) {
    m.Result = static_cast<LRESULT>(captured.size());
    return true;
  }));
  ASSERT_TRUE(object->AddCommand(
      120, [](TAPIWindow&, MessageRecord&) { return true; },
      [](TAPIWindow&, TCommandState& state) { state.Enabled = true; }));
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(64, SendMessageA(window, Probe, 0, 0));
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(120, 0), 0);
  const std::size_t before = CheckingAllocator::Current().allocations;
  LRESULT total = 0;
  for (int i = 0; i < 100; ++i) {
    total += SendMessageA(window, Probe, 0, 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(120, 0), 0);
  }
  EXPECT_EQ(before, CheckingAllocator::Current().allocations);
  EXPECT_EQ(6400, total);
}

TEST_F(WindowObjectTest, AHandlerThatEndsItsOwnWindowKeepsItsCapturesUntilItReturns) {
  // Under the checking allocator a capture read from a freed block reads
  // poison; the handler reads its captures after its window, its object and
  // the table holding it are gone.
  struct Row {
    const char* name;
    bool command;
  };
  for (const Row row : {Row{"context handler", false}, Row{"command", true}}) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    auto* object = new TSDIMainWindow(nullptr, UniqueTitle(row.name));
    object->OnCommand = CommandSlot;
    object->OnDestroy = [](MessageRecord& m) { journal.Add("OnDestroy", m.Msg); };
    std::string seen;
    const std::string label(40, 'q');
    auto ending = [label, &seen](TAPIWindow& window, MessageRecord& m) {
      DestroyWindow(window.Handle);
      seen = label;  // after the end
      m.Result = 0;
      return true;
    };
    if (row.command) {
      ASSERT_TRUE(object->AddCommand(130, std::move(ending)));
    } else {
      ASSERT_TRUE(object->AddContextHandler(Probe, std::move(ending)));
    }
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    if (row.command) {
      EXPECT_EQ(0, SendMessageA(window, WM_COMMAND, MAKEWPARAM(130, 0), 0));
    } else {
      EXPECT_EQ(0, SendMessageA(window, Probe, 0, 0));
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(label, seen);
    // The object went with its window, and nothing after the handler ran
    // (OnCommand did not get the command).
    EXPECT_TRUE(journal.Matches({{"OnDestroy", WM_DESTROY}}));
  }
}

TEST_F(WindowObjectTest, CommandsRunByIdentifierBesideOnCommand) {
  auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
  object->OnCommand = CommandSlot;
  struct Seen {
    UINT id;
    UINT code;
    LPARAM control;
  };
  std::vector<Seen> seen;
  auto record = [&seen](UINT id, bool answers) {
    return [&seen, id, answers](TAPIWindow&, MessageRecord& m) {
      seen.push_back({id, HIWORD(m.WParam), m.LParam});
      return answers;
    };
  };
  ASSERT_TRUE(object->AddCommand(101, record(101, true)));
  ASSERT_TRUE(object->AddCommand(102, record(102, false)));  // leaves it to OnCommand
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  const HWND control = window;  // any window handle stands for the control
  struct Row {
    const char* name;
    UINT id;
    UINT code;
    LPARAM control;
    bool toCommand;
    bool toOnCommand;
  };
  const Row rows[] = {
      {"menu item", 101, 0, 0, true, false},
      {"accelerator", 101, 1, 0, true, false},
      {"control notification", 101, EN_CHANGE, reinterpret_cast<LPARAM>(control), true, false},
      {"not answered", 102, 0, 0, true, true},
      {"no command", 103, 0, 0, false, true},
      {"the layer's range", 0xE001, 0, 0, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    seen.clear();
    journal.Clear();
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(row.id, row.code), row.control);
    ASSERT_EQ(row.toCommand ? 1u : 0u, seen.size());
    if (row.toCommand) {
      EXPECT_EQ(row.id, seen[0].id);
      EXPECT_EQ(row.code, seen[0].code);
      EXPECT_EQ(row.control, seen[0].control);
    }
    EXPECT_EQ(row.toOnCommand ? 1 : 0,
              journal.Count("OnCommand " + std::to_string(row.id), WM_COMMAND));
  }

  // A thousand commands, each found by its own identifier.
  std::vector<UINT> ran;
  for (UINT id = 1000; id < 2000; ++id) {
    ASSERT_TRUE(object->AddCommand(id, [&ran, id](TAPIWindow&, MessageRecord&) {
      ran.push_back(id);
      return true;
    }));
  }
  for (UINT id = 1999; id >= 1000; --id) SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  ASSERT_EQ(1000u, ran.size());
  for (UINT at = 0; at < 1000; ++at) EXPECT_EQ(1999 - at, ran[at]);
  EXPECT_TRUE(object->RemoveCommand(1500));
  EXPECT_EQ(nullptr, object->FindCommand(1500));
  journal.Clear();
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(1500, 0), 0);
  EXPECT_EQ(1, journal.Count("OnCommand 1500", WM_COMMAND));
  EXPECT_EQ(1000u, ran.size());
}

TEST_F(WindowObjectTest, CommandsAreRefusedWithAReason) {
  DebugOutput debug;
  auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
  int first = 0;
  ASSERT_TRUE(object->AddCommand(200, [&first](TAPIWindow&, MessageRecord&) {
    ++first;
    return true;
  }));
  struct Row {
    const char* name;
    UINT id;
    bool empty;
    const char* reason;
  };
  const Row rows[] = {
      {"empty action", 201, true, "the action is empty"},
      {"first of the layer's ids", FirstLayerId, false,
       "the identifier lies in the layer's own range"},
      {"last of the layer's ids", 0xEFFF, false, "the identifier lies in the layer's own range"},
      {"twice for one id", 200, false, "the identifier has a command already"},
  };
  int refusedRan = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    debug.Take();
    TWindowHandler action;
    if (!row.empty) {
      action = [&refusedRan](TAPIWindow&, MessageRecord&) {
        ++refusedRan;
        return true;
      };
    }
    EXPECT_FALSE(object->AddCommand(row.id, std::move(action)));
    const std::vector<std::string> lines = debug.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(std::string("MenuDemo: AddCommand refused: ") + row.reason + "\n", lines[0]);
  }
  EXPECT_EQ(nullptr, object->FindCommand(201));
  EXPECT_EQ(nullptr, object->FindCommand(0xE000));
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  for (const Row& row : rows) SendMessageA(window, WM_COMMAND, MAKEWPARAM(row.id, 0), 0);
  EXPECT_EQ(1, first);
  EXPECT_EQ(0, refusedRan);
}

// A menu bar with one drop-down of four items, for the state pass.
struct StateMenus {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  StateMenus() {
    AppendMenuA(popup, MF_STRING, 301, "Save");
    AppendMenuA(popup, MF_STRING | MF_GRAYED, 302, "Paste");
    AppendMenuA(popup, MF_STRING | MF_CHECKED, 303, "Status bar");
    AppendMenuA(popup, MF_STRING, 304, "No state handler");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "File");
  }
};

// The two state bits a command's state handler speaks for.
UINT CommandBits(HMENU menu, UINT id) {
  return StateOf(menu, id) & (MFS_DISABLED | MFS_CHECKED);
}

TEST_F(WindowObjectTest, TheStatePassAsksEachCommandWhenADropDownOpens) {
  auto* object = new TSDIMainWindow(nullptr, UniqueTitle());
  struct Program {
    bool changed = false;
    bool canPaste = true;
    bool statusBar = false;
    int asked = 0;
    int saved = 0;
  } program;
  const auto action = [](TAPIWindow&, MessageRecord&) { return true; };
  ASSERT_TRUE(object->AddCommand(
      301,
      [&program](TAPIWindow&, MessageRecord&) {
        ++program.saved;
        return true;
      },
      [&program](TAPIWindow&, TCommandState& state) {
        ++program.asked;
        state.Enabled = program.changed;
      }));
  ASSERT_TRUE(object->AddCommand(302, action, [&program](TAPIWindow&, TCommandState& state) {
    state.Enabled = program.canPaste;
  }));
  ASSERT_TRUE(object->AddCommand(303, action, [&program](TAPIWindow&, TCommandState& state) {
    state.Checked = program.statusBar;
  }));
  ASSERT_TRUE(object->AddCommand(304, action));
  // What the drop-down opens with: the pass has run before the program's own
  // handler of the message.
  std::vector<UINT> atOpening;
  StateMenus menus;
  ASSERT_TRUE(object->AddContextHandler(WM_INITMENUPOPUP,
                                        [&atOpening, &menus](TAPIWindow&, MessageRecord& m) {
                                          if (reinterpret_cast<HMENU>(m.WParam) == menus.popup) {
                                            for (UINT id = 301; id <= 304; ++id)
                                              atOpening.push_back(CommandBits(menus.popup, id));
                                          }
                                          return false;
                                        }));
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(SetMenu(window, menus.bar));
  const UINT unchecked = 0;
  struct Row {
    const char* name;
    bool changed, canPaste, statusBar;
    UINT save, paste, status;
  };
  const Row rows[] = {
      {"nothing changed", false, true, false, MFS_DISABLED, unchecked, unchecked},
      {"changed, no paste, status bar", true, false, true, unchecked, MFS_DISABLED, MFS_CHECKED},
      {"back again", false, true, false, MFS_DISABLED, unchecked, unchecked},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    program.changed = row.changed;
    program.canPaste = row.canPaste;
    program.statusBar = row.statusBar;
    // WM_INITMENUPOPUP as the menu loop sends it, on the window's thread.
    // (Opening the menu for real would take the session's foreground and
    // input from the programs that other suites drive beside this one.)
    atOpening.clear();
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menus.popup),
                 MAKELPARAM(0, FALSE));
    ASSERT_EQ(4u, atOpening.size());
    EXPECT_EQ(row.save, atOpening[0]);
    EXPECT_EQ(row.paste, atOpening[1]);
    EXPECT_EQ(row.status, atOpening[2]);
    // An item without a state handler keeps what it had.
    EXPECT_EQ(unchecked, atOpening[3]);
  }
  // Asked before the action too: a greyed command does not run, whoever
  // sends it.
  program.changed = false;
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(301, 0), 0);
  EXPECT_EQ(0, program.saved);
  program.changed = true;
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(301, 0), 0);
  EXPECT_EQ(1, program.saved);
  EXPECT_GE(program.asked, 5);
}

TEST_F(WindowObjectTest, AClosedWindowLetsGoOfEveryHandlerAndCommandItHeld) {
  // Each callable holds a share of one token: the shares left after the
  // window closed are callables its object never let go of. The window is
  // closed as a user closes it, and its end read back from the platform.
  struct Row {
    const char* name;
    bool context;
    bool command;
    bool commandWithState;
    bool removeCommand;  // the plain command taken away before the close
  };
  const Row rows[] = {
      {"context handler", true, false, false, false},
      {"command", false, true, false, false},
      {"command with a state handler", false, false, true, false},
      {"all three", true, true, true, false},
      {"all three, one removed first", true, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto token = std::make_shared<int>(0);
    auto* object = new TSDIMainWindow(nullptr, UniqueTitle(row.name));
    long held = 1;
    // A fresh callable for each entry: the test keeps no share of its own.
    const auto action = [&token] { return [token](TAPIWindow&, MessageRecord&) { return true; }; };
    if (row.context) {
      ASSERT_TRUE(object->AddContextHandler(Probe, action()));
      held += 1;
    }
    if (row.command) {
      ASSERT_TRUE(object->AddCommand(140, action()));
      held += 1;
    }
    if (row.commandWithState) {
      ASSERT_TRUE(object->AddCommand(
          141, action(), [token](TAPIWindow&, TCommandState& state) { state.Enabled = true; }));
      held += 2;
    }
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(held, token.use_count());
    if (row.removeCommand) {
      ASSERT_TRUE(object->RemoveCommand(140));
      held -= 1;
      EXPECT_EQ(held, token.use_count());
    }
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(1, token.use_count());
  }
}

}  // namespace

// The window's end with its context: a handler for WM_DESTROY gets the
// window object while its window and children live, with its own
// captures, before OnDestroy; a WM_DESTROY posted to the live window, or
// sent from elsewhere, reaches it not at all.
TEST_F(WindowObjectTest, TheWindowsEndReachesItsHandlerWithContextBeforeOnDestroy) {
  enum class End { Destroyed, Closed, ForgedFirst };
  struct Row {
    const char* name;
    End end;
  };
  const Row rows[] = {
      {"DestroyWindow", End::Destroyed},
      {"WM_CLOSE to the default procedure", End::Closed},
      {"WM_DESTROY posted and sent from another thread first, then DestroyWindow",
       End::ForgedFirst},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    auto* object = new TSDIMainWindow(nullptr, UniqueTitle(row.name));
    object->OnDestroy = [](MessageRecord& m) { journal.Add("OnDestroy", m.Msg); };
    struct Document {
      std::string saved;
      HWND seenHandle = nullptr;
      int ends = 0;
    } document;
    HWND child = nullptr;
    ASSERT_TRUE(object->AddContextHandler(
        WM_DESTROY, [&document, &child](TAPIWindow& window, MessageRecord& m) {
          ++document.ends;
          document.seenHandle = window.Handle;
          char text[32] = {};
          GetWindowTextA(child, text, sizeof text);
          document.saved = text;
          journal.Add("end handler", m.Msg);
          return true;
        }));
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    child = CreateWindowExA(0, "EDIT", "unsaved words", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
                            window, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, child);
    if (row.end == End::ForgedFirst) {
      PostMessageA(window, WM_DESTROY, 0, 0);
      SendFromAnotherThread(window, WM_DESTROY, 0, 0);
      PumpMessages();
      EXPECT_EQ(0, document.ends);
      ASSERT_TRUE(IsWindow(window));
    }
    if (row.end == End::Closed) {
      SendMessageA(window, WM_CLOSE, 0, 0);
    } else {
      DestroyWindow(window);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(1, document.ends);
    EXPECT_EQ(window, document.seenHandle);
    EXPECT_EQ("unsaved words", document.saved);
    EXPECT_TRUE(journal.Matches({{"end handler", WM_DESTROY}, {"OnDestroy", WM_DESTROY}}));
  }
}
