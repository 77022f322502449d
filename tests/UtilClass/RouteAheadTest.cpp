// Routes ahead of a window's own procedure, beside the routes after it: what
// an EDIT control sees once a route took a message, the walk order of both
// kinds, refusals, and a route that ends its own control while it runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TRouteHandler.h>

#include "DebugOutput.h"
#include "Journal.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

constexpr UINT Probe = WM_APP + 41;
Journal journal;

// The thread's Dispatcher ends with its last window and object: no
// Dispatcher lists nothing.
bool Hooked(HWND window) {
  return Dispatcher && Dispatcher->IsHooked(window);
}
bool Registered(const TSubClass* object) {
  return Dispatcher && Dispatcher->IsRegistered(object);
}
bool AnyRouteAhead() {
  return Dispatcher && Dispatcher->HasRoutesAhead();
}

// The saved procedure of the probe window: journals the probe, answers 7.
LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == Probe) {
    journal.Add("window", message);
    return 7;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class RouteAheadTest : public testing::Test {
 protected:
  void SetUp() override {
    journal.Clear();
    parent = CreatePlainWindow(nullptr, "route ahead");
    ASSERT_NE(nullptr, parent);
    edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 24, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, edit);
    editProc = GetWindowLongPtrA(edit, GWLP_WNDPROC);
  }
  void TearDown() override {
    if (IsWindow(parent)) DestroyWindow(parent);
    if (Dispatcher) {
      EXPECT_EQ(0, Dispatcher->Objects->Count());
      EXPECT_EQ(0, Dispatcher->RouteMessages->Count());
      EXPECT_FALSE(AnyRouteAhead());
    }
  }
  HWND parent = nullptr;
  HWND edit = nullptr;
  LONG_PTR editProc = 0;
};

TEST_F(RouteAheadTest, ARouteAheadTakesWhatTheControlWouldHaveDone) {
  // Digits only: the route takes every other character before the EDIT
  // sees it, and answers 0 for it, as the EDIT itself would.
  std::vector<char> taken;
  ASSERT_NE(nullptr, TRouteHandler::Ahead(edit, WM_CHAR, [&taken](HWND, MessageRecord& m) {
              const char c = static_cast<char>(m.WParam);
              if (c >= '0' && c <= '9') return false;
              taken.push_back(c);
              m.Result = 0;
              return true;
            }));
  for (char c : std::string("1a2b3")) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
  EXPECT_EQ("123", CaptionOf(edit));
  EXPECT_EQ((std::vector<char>{'a', 'b'}), taken);

  // An answer of 0 taken ahead stands: the EDIT would answer its length.
  ASSERT_NE(nullptr, TRouteHandler::Ahead(edit, WM_GETTEXTLENGTH, [](HWND, MessageRecord& m) {
              m.Result = 0;
              return true;
            }));
  EXPECT_EQ(3, CallWindowProcA(reinterpret_cast<WNDPROC>(editProc), edit, WM_GETTEXTLENGTH, 0, 0));
  EXPECT_EQ(0, SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0));

  // The control's end reaches its own procedure, which is put back, and
  // the routes go with their objects.
  DestroyWindow(edit);
  EXPECT_FALSE(Hooked(edit));
}

TEST_F(RouteAheadTest, BothKindsWalkInTheOrderAddedAndTheFirstAnswerWins) {
  const HWND window = CreatePlainWindow(ProbeProc, "probe walk");
  ASSERT_NE(nullptr, window);
  // A route that journals and answers `answer` when `takes`.
  const auto route = [](const char* name, bool takes, LRESULT answer) {
    return [name, takes, answer](HWND, MessageRecord& m) {
      journal.Add(name, m.Msg);
      m.Result = answer;
      return takes;
    };
  };
  struct Row {
    const char* name;
    bool firstTakes, secondTakes;
    LRESULT want;
    std::vector<JournalRow> order;
  };
  const Row rows[] = {
      {"no route ahead takes it: the window, then the route after",
       false,
       false,
       9,
       {{"ahead 1", Probe}, {"ahead 2", Probe}, {"window", Probe}, {"after", Probe}}},
      {"the second takes it with 0", false, true, 0, {{"ahead 1", Probe}, {"ahead 2", Probe}}},
      {"the first takes it: nothing else runs", true, true, 0, {{"ahead 1", Probe}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    journal.Clear();
    TRouteHandler* routes[] = {
        TRouteHandler::Ahead(window, Probe, route("ahead 1", row.firstTakes, 0)),
        TRouteHandler::After(window, Probe, route("after", true, 9)),
        TRouteHandler::Ahead(window, Probe, route("ahead 2", row.secondTakes, 0)),
    };
    for (TRouteHandler* r : routes) ASSERT_NE(nullptr, r);
    TSubClass* listed[4] = {};
    EXPECT_EQ(2, Dispatcher->RoutesOf(window, Probe, listed, 4, true));
    EXPECT_EQ(routes[0], listed[0]);
    EXPECT_EQ(routes[2], listed[1]);
    EXPECT_EQ(1, Dispatcher->RoutesOf(window, Probe, listed, 4));
    EXPECT_EQ(routes[1], listed[0]);
    EXPECT_EQ(row.want, SendMessageA(window, Probe, 0, 0));
    EXPECT_TRUE(journal.Matches(row.order));
    for (TRouteHandler* r : routes) delete r;
    EXPECT_FALSE(AnyRouteAhead());
  }

  // A route added during a walk first runs in the next one.
  journal.Clear();
  TRouteHandler* added = nullptr;
  TRouteHandler* first = TRouteHandler::Ahead(window, Probe, [&added](HWND w, MessageRecord& m) {
    journal.Add("adder", m.Msg);
    if (!added) {
      added = TRouteHandler::Ahead(w, Probe, [](HWND, MessageRecord& m2) {
        journal.Add("added", m2.Msg);
        return false;
      });
    }
    return false;
  });
  ASSERT_NE(nullptr, first);
  SendMessageA(window, Probe, 0, 0);
  SendMessageA(window, Probe, 0, 0);
  EXPECT_TRUE(journal.Matches({{"adder", Probe},
                               {"window", Probe},
                               {"adder", Probe},
                               {"added", Probe},
                               {"window", Probe}}));
  DestroyWindow(window);
}

TEST_F(RouteAheadTest, RoutesAreRefusedWithAReason) {
  DebugOutput debug;
  const auto answer = [](HWND, MessageRecord&) { return true; };
  struct Row {
    const char* name;
    HWND window;
    UINT message;
    bool empty;
    const char* reason;
  };
  const Row rows[] = {
      {"empty handler", edit, WM_CHAR, true, "the handler is empty"},
      {"WM_DESTROY", edit, WM_DESTROY, false, "the window's end is never routed"},
      {"WM_NCDESTROY", edit, WM_NCDESTROY, false, "the window's end is never routed"},
      {"no window", reinterpret_cast<HWND>(0x7ff0), WM_CHAR, false, "the window does not exist"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    debug.Take();
    TRouteHandler::Handler handler;
    if (!row.empty) handler = answer;
    EXPECT_EQ(nullptr, TRouteHandler::Ahead(row.window, row.message, std::move(handler)));
    const std::vector<std::string> lines = debug.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(std::string("MenuDemo: TRouteHandler::Ahead refused: ") + row.reason + "\n",
              lines[0]);
    // Nothing made: the EDIT is not even hooked.
    EXPECT_EQ(editProc, GetWindowLongPtrA(edit, GWLP_WNDPROC));
  }
  // The Dispatcher's own refusal, for a target it does not list.
  TRouteHandler* route = TRouteHandler::After(edit, WM_CHAR, answer);
  ASSERT_NE(nullptr, route);
  debug.Take();
  ASSERT_TRUE(Dispatcher);
  EXPECT_FALSE(Dispatcher->AddRouteAhead(WM_DESTROY, route));
  EXPECT_FALSE(AnyRouteAhead());
  delete route;
  ASSERT_TRUE(Dispatcher);  // the EDIT stays hooked
  EXPECT_FALSE(Dispatcher->AddRouteAhead(WM_CHAR, route));
  EXPECT_EQ(
      (std::vector<std::string>{
          "MenuDemo: AddRouteAhead refused: the window's end is never routed\n",
          "MenuDemo: AddRouteAhead refused: the target is not a registered subclass object\n"}),
      debug.Take());
  EXPECT_FALSE(AnyRouteAhead());
}

TEST_F(RouteAheadTest, ARouteThatEndsItsControlKeepsItsCapturesUntilItReturns) {
  // Under the checking allocator a capture read from a freed block reads
  // poison: the route reads its own after the control, and the route object
  // with it, are gone.
  const std::string label(40, 'r');
  std::string seen;
  // First a route that deletes itself, its own object, while it runs.
  TRouteHandler* once = nullptr;
  once = TRouteHandler::Ahead(edit, WM_CHAR, [label, &seen, &once](HWND, MessageRecord& m) {
    delete once;
    seen = label;
    m.Result = 6;
    return true;
  });
  ASSERT_NE(nullptr, once);
  EXPECT_EQ(6, SendMessageA(edit, WM_CHAR, 'x', 0));
  EXPECT_EQ(label, seen);
  EXPECT_FALSE(Registered(once));
  // Gone with its object: the next character reaches the EDIT.
  SendMessageA(edit, WM_CHAR, 'y', 0);
  EXPECT_EQ("y", CaptionOf(edit));
  seen.clear();

  TRouteHandler* route =
      TRouteHandler::Ahead(edit, WM_CHAR, [label, &seen](HWND control, MessageRecord& m) {
        DestroyWindow(control);
        seen = label;
        m.Result = 5;
        return true;
      });
  ASSERT_NE(nullptr, route);
  EXPECT_EQ(5, SendMessageA(edit, WM_CHAR, 'x', 0));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(label, seen);
  EXPECT_FALSE(Registered(route));
  EXPECT_FALSE(Hooked(edit));
}

}  // namespace
