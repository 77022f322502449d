// The subclassing dispatcher: hooking, dispatch order, routing, cleanup at
// WM_DESTROY and re-entrant destruction, recorded as sequences of events on
// real windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <MenuDemo/ObjectStorage.h>
#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/SubclassWndProc.h>
#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TSDIMainWindow.h>
#include <MenuDemo/TSubClass.h>

#include "ImportSlot.h"
#include "Journal.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

constexpr UINT Probe = WM_APP + 1;       // the message most cases send
constexpr UINT OtherProbe = WM_APP + 2;  // a message with routes of its own
constexpr WORD DestroySelfCommand = 77;  // makes the saved procedure destroy its window

Journal journal;
constexpr UINT Destroyed = Journal::Destroyed;
std::map<HWND, std::string> WindowNames;
LRESULT SavedAnswer = 0;  // what the saved procedure returns for the probes
WNDPROC OriginalProc = nullptr;

// The messages the saved procedure journals.
bool Watched(UINT message) {
  switch (message) {
    case Probe:
    case OtherProbe:
    case WM_COMMAND:
    case WM_DESTROY:
    case WM_NCDESTROY:
      return true;
    default:
      return false;
  }
}

std::string NameOf(HWND window) {
  const auto found = WindowNames.find(window);
  return found == WindowNames.end() ? "?" : found->second;
}

// The procedure every test window has before it is hooked: it logs the
// messages the tests care about and answers the probes with SavedAnswer.
LRESULT CALLBACK RecordingWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Watched(message)) journal.Add("saved " + NameOf(window), message);
  if (message == WM_COMMAND && LOWORD(wParam) == DestroySelfCommand) {
    DestroyWindow(window);
    journal.Add("saved " + NameOf(window) + " returns", message);
    return SavedAnswer;
  }
  if (message == Probe || message == OtherProbe) return SavedAnswer;
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND NewWindow(const std::string& name) {
  HWND window = CreatePlainWindow(RecordingWndProc, name.c_str());
  WindowNames[window] = name;
  OriginalProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  return window;
}

// A target the walk may call after a handler destroyed it would be a call
// into freed memory, which may pass silently or crash. Targets therefore
// keep their storage when deleted and leave a tombstone in it with the same
// layout as TSubClass (vtable, then Window), so such a call is logged.
class Tombstone : public TObject {
 public:
  Tombstone(HWND window, const std::string& name) : Window(window), Name(name) {}
  void HandleMessage(MessageRecord& message) override {
    journal.Add("DESTROYED " + Name, message.Msg);
  }
  HWND Window;
  std::string Name;
};

struct Burial {
  HWND window;
  std::string name;
};
std::map<void*, Burial> Buried;

class Target : public TSubClass {
 public:
  Target(HWND window, std::string name, LRESULT answer = 0)
      : TSubClass(window), Name(std::move(name)), Answer(answer) {}
  ~Target() override {
    const bool restored =
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Window, GWLP_WNDPROC)) == OriginalProc;
    journal.Add(Name + (restored ? " (restored)" : " (hooked)"), Destroyed);
    Buried[this] = {Window, Name};
  }

  void HandleMessage(MessageRecord& message) override {
    // Every target gets the copy with Result cleared, never the window
    // handle that travelled in it.
    journal.Add(Name + (message.Result != 0 ? " (Result set!)" : ""), message.Msg);
    if (Action) Action(message);
    if (Answer != 0) message.Result = Answer;
  }

  // The layer's own allocation, which it takes; never given back.
  static void* operator new(std::size_t size) { return NewOwnedObject(size); }
  // Never frees: the storage becomes a tombstone for the rest of the run.
  static void operator delete(void* storage) {
    const Burial& burial = Buried[storage];
    new (storage) Tombstone(burial.window, burial.name);
  }

  std::string Name;
  LRESULT Answer;
  std::function<void(MessageRecord&)> Action;
};
static_assert(sizeof(Tombstone) <= sizeof(Target), "a tombstone fits in a target's storage");

int Occurrences(const TIntegerList& list, TIntegerList::Element value) {
  int found = 0;
  for (std::int32_t index = 0; index < list.Count(); ++index) found += list.Get(index) == value;
  return found;
}

TIntegerList::Element AsElement(const void* pointer) {
  return reinterpret_cast<TIntegerList::Element>(pointer);
}

bool IsRegistered(const TSubClass* object) {
  return Dispatcher && Dispatcher->Objects->IndexOf(AsElement(object)) != -1;
}

// A thread's Dispatcher ends with its last object and hooked window: a
// window is then hooked by none, and no object or route is listed.
bool Hooked(HWND window) {
  return Dispatcher && Dispatcher->IsHooked(window);
}
std::int32_t ObjectCount() {
  return Dispatcher ? Dispatcher->Objects->Count() : 0;
}
std::int32_t RouteCount() {
  return Dispatcher ? Dispatcher->RouteMessages->Count() : 0;
}

WNDPROC ProcedureOf(HWND window) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
}

// The hooked-window cache and the list it caches give the same answer for
// every listed window and for the windows in `others`.
testing::AssertionResult CacheAgreesWithList(const std::vector<HWND>& others = {}) {
  if (!Dispatcher) return testing::AssertionSuccess();
  const TIntegerList& hooked = *Dispatcher->HookedWindows;
  if (Dispatcher->HookedIndex.Count() != hooked.Count()) {
    return testing::AssertionFailure() << "cache holds " << Dispatcher->HookedIndex.Count()
                                       << " windows, list " << hooked.Count();
  }
  std::vector<HWND> windows = others;
  for (std::int32_t at = 0; at < hooked.Count(); ++at) {
    windows.push_back(reinterpret_cast<HWND>(hooked.Get(at)));
  }
  for (HWND window : windows) {
    const std::int32_t listed = hooked.IndexOf(AsElement(window));
    const TIntegerList::Element saved = Dispatcher->SavedProcs->Get(listed);
    if (Dispatcher->HookedIndex.Contains(window) != (listed != -1) ||
        Dispatcher->HookedIndex.Find(window) != saved) {
      return testing::AssertionFailure()
             << "window " << window << ": cache " << Dispatcher->HookedIndex.Find(window)
             << ", list index " << listed << " saving " << saved;
    }
    if (Dispatcher->IsHooked(window) != (listed != -1) ||
        Dispatcher->SavedProcOf(window) != reinterpret_cast<WNDPROC>(saved)) {
      return testing::AssertionFailure()
             << "window " << window << ": lookups differ from the lists";
    }
  }
  return testing::AssertionSuccess();
}

class DispatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    journal.Clear();
    SavedAnswer = 0;
  }
  void TearDown() override {
    for (const auto& entry : WindowNames) {
      if (IsWindow(entry.first)) DestroyWindow(entry.first);
    }
    std::vector<HWND> ended;
    ended.reserve(WindowNames.size());
    for (const auto& entry : WindowNames) ended.push_back(entry.first);
    WindowNames.clear();
    EXPECT_TRUE(CacheAgreesWithList(ended));
    // Every test leaves the Dispatcher with nothing attached and nothing hooked.
    if (Dispatcher) {
      EXPECT_EQ(0, Dispatcher->Objects->Count());
      EXPECT_EQ(0, Dispatcher->HookedWindows->Count());
      EXPECT_EQ(0, Dispatcher->RouteMessages->Count());
    }
  }
  // Lets a test watch the Dispatcher come into being; only sound while no
  // subclass object is alive and no window is hooked.
  static void StartWithoutDispatcher() {
    if (!Dispatcher) return;
    ASSERT_EQ(0, Dispatcher->Objects->Count());
    ASSERT_EQ(0, Dispatcher->HookedWindows->Count());
    delete Dispatcher;
    Dispatcher = nullptr;
  }
};

TEST_F(DispatcherTest, FirstObjectCreatesTheDispatcherAndLaterOnesReuseIt) {
  StartWithoutDispatcher();
  ASSERT_EQ(nullptr, Dispatcher);
  HWND first = NewWindow("W1");
  HWND second = NewWindow("W2");

  Target* a = new Target(first, "A");
  TMessageDispatcher* created = Dispatcher;
  ASSERT_NE(nullptr, created);
  Target* b = new Target(second, "B");
  Target* c = new Target(first, "C");
  EXPECT_EQ(created, Dispatcher);
  EXPECT_TRUE(Dispatcher->IsHooked(first));
  EXPECT_TRUE(Dispatcher->IsHooked(second));
  EXPECT_TRUE(IsRegistered(a));
  EXPECT_TRUE(IsRegistered(b));
  EXPECT_TRUE(IsRegistered(c));
  EXPECT_EQ(3, Dispatcher->Objects->Count());
}

// The lookups of every message go through the cache; after each change of
// the lists (a window hooked, an object gone, a window ended in any order)
// the cache answers what the lists answer.
TEST_F(DispatcherTest, HookedWindowCacheStaysInStepWithTheLists) {
  std::vector<HWND> windows;
  windows.reserve(40);
  for (int i = 0; i < 40; ++i) windows.push_back(NewWindow("W" + std::to_string(i)));
  std::vector<Target*> firsts;
  for (HWND window : windows) {
    firsts.push_back(new Target(window, "A"));
    ASSERT_TRUE(CacheAgreesWithList(windows));
  }
  // A second object hooks nothing; losing an object unhooks nothing.
  new Target(windows[3], "B");
  ASSERT_TRUE(CacheAgreesWithList(windows));
  delete firsts[5];
  delete firsts[0];
  ASSERT_TRUE(CacheAgreesWithList(windows));
  EXPECT_TRUE(Dispatcher->IsHooked(windows[5]));

  // Windows end from the front, the middle and the back; every message to a
  // window still listed finds its own saved procedure.
  for (const std::size_t at :
       {std::size_t{0}, std::size_t{39}, std::size_t{17}, std::size_t{3}, std::size_t{18}}) {
    SCOPED_TRACE(at);
    EXPECT_TRUE(DestroyWindow(windows[at]));
    EXPECT_FALSE(Hooked(windows[at]));
    ASSERT_TRUE(CacheAgreesWithList(windows));
  }
  SavedAnswer = 23;
  for (std::size_t at = 0; at < windows.size(); ++at) {
    if (!IsWindow(windows[at])) continue;
    journal.Clear();
    EXPECT_EQ(23, SendMessageA(windows[at], Probe, 0, 0));
    EXPECT_TRUE(journal.Matches({{"saved W" + std::to_string(at), Probe}}));
  }
}

TEST_F(DispatcherTest, TwoObjectsOnOneWindowHookItOnceAndSaveTheProcedureFromBefore) {
  HWND window = NewWindow("W1");
  const WNDPROC before = ProcedureOf(window);
  ASSERT_EQ(reinterpret_cast<WNDPROC>(RecordingWndProc), before);

  new Target(window, "A");
  EXPECT_EQ(reinterpret_cast<WNDPROC>(SubclassWndProc), ProcedureOf(window));
  new Target(window, "B");
  EXPECT_EQ(reinterpret_cast<WNDPROC>(SubclassWndProc), ProcedureOf(window));

  EXPECT_EQ(1, Occurrences(*Dispatcher->HookedWindows, AsElement(window)));
  EXPECT_EQ(Dispatcher->HookedWindows->Count(), Dispatcher->SavedProcs->Count());
  EXPECT_TRUE(Dispatcher->IsHooked(window));
  EXPECT_FALSE(Dispatcher->IsNotHooked(window));
  EXPECT_EQ(before, Dispatcher->SavedProcOf(window));

  // Were SubclassWndProc its own saved procedure, the message would loop
  // or never reach the original.
  SavedAnswer = 41;
  EXPECT_EQ(41, SendMessageA(window, Probe, 0, 0));
  EXPECT_TRUE(journal.Matches({{"saved W1", Probe}}));
}

TEST_F(DispatcherTest, DestroyingTheOnlyObjectLeavesTheWindowHooked) {
  HWND window = NewWindow("W1");
  Target* only = new Target(window, "A");
  ASSERT_TRUE(Dispatcher->AddRoute(Probe, only));
  // A walk has read its route before it goes.
  SavedAnswer = -5;
  EXPECT_EQ(-5, SendMessageA(window, Probe, 0, 0));
  EXPECT_TRUE(journal.Matches({{"saved W1", Probe}, {"A", Probe}}));
  const TIntegerList::Element onlyElement = AsElement(only);
  delete only;

  EXPECT_EQ(-1, Dispatcher->Objects->IndexOf(onlyElement));
  EXPECT_EQ(0, Dispatcher->RouteMessages->Count());
  EXPECT_EQ(0, Dispatcher->RouteTargets->Count());
  EXPECT_EQ(reinterpret_cast<WNDPROC>(SubclassWndProc), ProcedureOf(window));
  EXPECT_TRUE(Dispatcher->IsHooked(window));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(RecordingWndProc), Dispatcher->SavedProcOf(window));

  // The next walk does not reach it (a tombstone would say so).
  journal.Clear();
  EXPECT_EQ(-5, SendMessageA(window, Probe, 0, 0));
  EXPECT_TRUE(journal.Matches({{"saved W1", Probe}}));

  // Its WM_DESTROY still unhooks it.
  DestroyWindow(window);
  EXPECT_FALSE(Hooked(window));
}

// One table for the dispatch order: who sees a message, in what order, and
// what SendMessageA returns.
TEST_F(DispatcherTest, DispatchOrderFollowsTheSavedProcedureThenTheRoutingTable) {
  struct TargetRow {
    const char* name;
    int window;  // 0: W1, the window messages are sent to; 1: W2
    LRESULT answer;
  };
  struct Route {
    UINT message;
    int target;  // index into targets
  };
  struct Row {
    const char* name;
    std::vector<TargetRow> targets;
    std::vector<Route> routes;
    std::vector<int> deleteBeforeSend;  // targets destroyed by their owner first
    UINT message;
    LRESULT saved;
    std::vector<JournalRow> want;
    LRESULT wantResult;
  };
  const std::vector<Row> rows = {
      {"no routes, saved answers 1234",
       {{"A", 0, 9}},
       {},
       {},
       Probe,
       1234,
       {{"saved W1", Probe}},
       1234},
      {"no routes, saved answers 0", {{"A", 0, 9}}, {}, {}, Probe, 0, {{"saved W1", Probe}}, 0},
      {"no routes, saved answers -1",
       {{"A", 0, 9}, {"B", 0, 9}},
       {},
       {},
       Probe,
       -1,
       {{"saved W1", Probe}},
       -1},
      {"routes for another message only",
       {{"A", 0, 9}},
       {{OtherProbe, 0}},
       {},
       Probe,
       7,
       {{"saved W1", Probe}},
       7},
      {"routes in table order, first non-zero wins",
       {{"A", 0, 0}, {"B", 0, 5}, {"C", 0, 6}},
       {{Probe, 2}, {Probe, 0}, {Probe, 1}, {Probe, 2}},
       {},
       Probe,
       7,
       {{"saved W1", Probe}, {"C", Probe}},
       6},
      {"zero answers run on to the next route",
       {{"A", 0, 0}, {"B", 0, 5}, {"C", 0, 6}},
       {{Probe, 0}, {OtherProbe, 2}, {Probe, 1}, {Probe, 2}},
       {},
       Probe,
       7,
       {{"saved W1", Probe}, {"A", Probe}, {"B", Probe}},
       5},
      {"every route answers 0: the saved result stands",
       {{"A", 0, 0}, {"B", 0, 0}},
       {{Probe, 1}, {Probe, 0}},
       {},
       Probe,
       7,
       {{"saved W1", Probe}, {"B", Probe}, {"A", Probe}},
       7},
      {"routes only to objects of another window",
       {{"A", 1, 5}, {"B", 1, 6}},
       {{Probe, 0}, {Probe, 1}},
       {},
       Probe,
       7,
       {{"saved W1", Probe}},
       7},
      {"routes to other windows are skipped, not fatal",
       {{"A", 1, 5}, {"B", 0, 6}},
       {{Probe, 0}, {Probe, 1}},
       {},
       Probe,
       7,
       {{"saved W1", Probe}, {"B", Probe}},
       6},
      {"routes of an object its owner destroyed are gone",
       {{"A", 0, 5}, {"B", 0, 6}},
       {{Probe, 0}, {Probe, 1}},
       {0},
       Probe,
       7,
       {{"A (hooked)", Destroyed}, {"saved W1", Probe}, {"B", Probe}},
       6},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    journal.Clear();
    HWND windows[] = {NewWindow("W1"), NewWindow("W2")};
    std::vector<Target*> targets;
    for (const TargetRow& made : row.targets) {
      targets.push_back(new Target(windows[made.window], made.name, made.answer));
    }
    for (const Route& route : row.routes)
      Dispatcher->AddRoute(route.message, targets[route.target]);
    for (int index : row.deleteBeforeSend) delete targets[index];

    SavedAnswer = row.saved;
    const LRESULT result = SendMessageA(windows[0], row.message, 0x1111, 0x2222);
    EXPECT_TRUE(journal.Matches(row.want));
    EXPECT_EQ(row.wantResult, result);

    DestroyWindow(windows[0]);
    DestroyWindow(windows[1]);
    EXPECT_EQ(0, ObjectCount());
    EXPECT_EQ(0, RouteCount());
  }
}

TEST_F(DispatcherTest, RoutedTargetsGetTheMessageAsSent) {
  HWND window = NewWindow("W1");
  Target* a = new Target(window, "A");
  Target* b = new Target(window, "B");
  std::vector<MessageRecord> seen;
  a->Action = [&](MessageRecord& message) { seen.push_back(message); };
  b->Action = a->Action;
  Dispatcher->AddRoute(Probe, a);
  Dispatcher->AddRoute(Probe, b);

  SendMessageA(window, Probe, 0x1111, 0x2222);
  ASSERT_EQ(2u, seen.size());
  for (const MessageRecord& message : seen) {
    EXPECT_EQ(Probe, message.Msg);
    EXPECT_EQ(0x1111u, message.WParam);
    EXPECT_EQ(0x2222, message.LParam);
    EXPECT_EQ(0, message.Result);
  }
}

TEST_F(DispatcherTest, WmDestroyRestoresTheProcedureThenDestroysTheWindowsObjectsNewestFirst) {
  HWND first = NewWindow("W1");
  HWND second = NewWindow("W2");
  Target* a = new Target(first, "A", 5);
  Target* b = new Target(second, "B", 5);
  Target* c = new Target(first, "C", 5);
  Target* d = new Target(first, "D", 5);
  // Routes for WM_DESTROY itself must never be used.
  Dispatcher->AddRoute(WM_DESTROY, a);
  Dispatcher->AddRoute(WM_DESTROY, c);
  Dispatcher->AddRoute(WM_NCDESTROY, d);
  Dispatcher->AddRoute(Probe, b);
  SendMessageA(second, Probe, 0, 0);  // a walk has run with a, c and d routed
  journal.Clear();

  DestroyWindow(first);

  const std::vector<JournalRow> want = {{"saved W1", WM_DESTROY},
                                        {"D (restored)", Destroyed},
                                        {"C (restored)", Destroyed},
                                        {"A (restored)", Destroyed},
                                        {"saved W1", WM_NCDESTROY}};
  EXPECT_TRUE(journal.Matches(want));
  EXPECT_FALSE(IsRegistered(a));
  EXPECT_FALSE(IsRegistered(c));
  EXPECT_FALSE(IsRegistered(d));
  EXPECT_TRUE(IsRegistered(b));
  EXPECT_EQ(1, Dispatcher->Objects->Count());
  EXPECT_FALSE(Hooked(first));
  EXPECT_TRUE(Dispatcher->IsHooked(second));
  EXPECT_EQ(1, Dispatcher->HookedWindows->Count());
  EXPECT_EQ(1, Dispatcher->SavedProcs->Count());
  EXPECT_EQ(reinterpret_cast<WNDPROC>(RecordingWndProc), Dispatcher->SavedProcOf(second));
  EXPECT_EQ(1, Dispatcher->RouteMessages->Count());
  EXPECT_EQ(AsElement(b), Dispatcher->RouteTargets->Get(0));

  // The other window is still served, and the refreshed walk finds only b.
  journal.Clear();
  SavedAnswer = 3;
  EXPECT_EQ(5, SendMessageA(second, Probe, 0, 0));
  EXPECT_TRUE(journal.Matches({{"saved W2", Probe}, {"B", Probe}}));
  journal.Clear();
  DestroyWindow(second);
  EXPECT_TRUE(journal.Matches(
      {{"saved W2", WM_DESTROY}, {"B (restored)", Destroyed}, {"saved W2", WM_NCDESTROY}}));
}

TEST_F(DispatcherTest, WindowObjectIsGoneBeforeTheSubclassObjectsAtWmDestroy) {
  struct Watcher : TSubClass {
    using TSubClass::TSubClass;
    ~Watcher() override {
      journal.Add(std::string("Watcher: OBJECT ") +
                      (GetPropA(Window, ObjectProperty) ? "set" : "gone") + ", procedure " +
                      (ProcedureOf(Window) == ObjectWndProc ? "ObjectWndProc" : "other"),
                  Destroyed);
    }
  };
  TSDIMainWindow* main = new TSDIMainWindow(nullptr, "DispatcherTestMain");
  main->OnDestroy = [](MessageRecord&) { journal.Add("OnDestroy", WM_DESTROY); };
  ASSERT_TRUE(main->CreateAndShow());
  HWND window = main->Handle;
  ASSERT_EQ(reinterpret_cast<WNDPROC>(ObjectWndProc), ProcedureOf(window));
  new Watcher(window);
  new Watcher(window);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(ObjectWndProc), Dispatcher->SavedProcOf(window));
  EXPECT_NE(nullptr, GetPropA(window, ObjectProperty));

  DestroyWindow(window);
  const std::vector<JournalRow> want = {
      {"OnDestroy", WM_DESTROY},
      {"Watcher: OBJECT gone, procedure ObjectWndProc", Destroyed},
      {"Watcher: OBJECT gone, procedure ObjectWndProc", Destroyed}};
  EXPECT_TRUE(journal.Matches(want));
}

TEST_F(DispatcherTest, DestroyWindowFromInsideOneOfTheWindowsOwnMessages) {
  HWND first = NewWindow("W1");
  HWND second = NewWindow("W2");
  Target* a = new Target(first, "A", 5);
  Target* b = new Target(first, "B", 5);
  Target* other = new Target(second, "Other", 6);
  // Routes for the command exist when it starts; the cleanup inside it
  // drops a's and b's, and the resumed outer call must not find them.
  Dispatcher->AddRoute(WM_COMMAND, a);
  Dispatcher->AddRoute(WM_COMMAND, other);
  Dispatcher->AddRoute(WM_COMMAND, b);
  SendMessageA(first, WM_COMMAND, 1, 0);  // a walk has run with all three routed
  journal.Clear();

  SavedAnswer = 0;
  const LRESULT result = SendMessageA(first, WM_COMMAND, DestroySelfCommand, 0);

  const std::vector<JournalRow> want = {
      {"saved W1", WM_COMMAND},    {"saved W1", WM_DESTROY},   {"B (restored)", Destroyed},
      {"A (restored)", Destroyed}, {"saved W1", WM_NCDESTROY}, {"saved W1 returns", WM_COMMAND}};
  EXPECT_TRUE(journal.Matches(want));
  EXPECT_EQ(0, result);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(Hooked(first));
  EXPECT_TRUE(IsRegistered(other));
  EXPECT_EQ(1, Dispatcher->RouteMessages->Count());

  journal.Clear();
  EXPECT_EQ(6, SendMessageA(second, WM_COMMAND, 1, 0));
  EXPECT_TRUE(journal.Matches({{"saved W2", WM_COMMAND}, {"Other", WM_COMMAND}}));
}

TEST_F(DispatcherTest, AHandlerThatDestroysAnotherTargetDuringTheWalkNeverHasItCalled) {
  HWND window = NewWindow("W1");
  Target* a = new Target(window, "A", 0);
  Target* b = new Target(window, "B", 5);
  Target* c = new Target(window, "C", 6);
  Target* d = new Target(window, "D", 0);
  Dispatcher->AddRoute(Probe, a);
  Dispatcher->AddRoute(Probe, b);
  Dispatcher->AddRoute(Probe, d);
  Dispatcher->AddRoute(Probe, c);
  // a destroys b before b's turn: the walk goes on over its own copy, so
  // d and c keep their places and b is skipped.
  a->Action = [&](MessageRecord&) {
    delete b;
    b = nullptr;
  };
  SavedAnswer = 7;
  EXPECT_EQ(6, SendMessageA(window, Probe, 0, 0));
  EXPECT_TRUE(journal.Matches(
      {{"saved W1", Probe}, {"A", Probe}, {"B (hooked)", Destroyed}, {"D", Probe}, {"C", Probe}}));

  // The next walk copies the routes left.
  a->Action = nullptr;
  journal.Clear();
  EXPECT_EQ(6, SendMessageA(window, Probe, 0, 0));
  EXPECT_TRUE(journal.Matches({{"saved W1", Probe}, {"A", Probe}, {"D", Probe}, {"C", Probe}}));

  // A handler destroying the target after its own place, with the first
  // non-zero answer still to come from a later one.
  d->Action = [&](MessageRecord&) {
    delete a;
    a = nullptr;
  };
  journal.Clear();
  EXPECT_EQ(6, SendMessageA(window, Probe, 0, 0));
  EXPECT_TRUE(journal.Matches(
      {{"saved W1", Probe}, {"A", Probe}, {"D", Probe}, {"A (hooked)", Destroyed}, {"C", Probe}}));
  EXPECT_EQ(2, Dispatcher->RouteMessages->Count());
  EXPECT_EQ(2, Dispatcher->RouteTargets->Count());

  // The window's end destroys the two left, and neither of the two gone again.
  journal.Clear();
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_TRUE(journal.Matches({{"saved W1", WM_DESTROY},
                               {"D (restored)", Destroyed},
                               {"C (restored)", Destroyed},
                               {"saved W1", WM_NCDESTROY}}));
}

// Routes [X:Probe, A:Probe, B:Probe, A:OtherProbe]. For Probe, A destroys X
// (called already), routes Probe to C and sends OtherProbe, whose own walk
// runs in between: the outer walk still reaches B, and not C.
TEST_F(DispatcherTest, EachWalkReadsTheRoutesAsTheyStoodWhenItBegan) {
  HWND window = NewWindow("W1");
  Target* x = new Target(window, "X");
  Target* a = new Target(window, "A");
  Target* b = new Target(window, "B");
  Target* c = new Target(window, "C");
  ASSERT_TRUE(Dispatcher->AddRoute(Probe, x));
  ASSERT_TRUE(Dispatcher->AddRoute(Probe, a));
  ASSERT_TRUE(Dispatcher->AddRoute(Probe, b));
  ASSERT_TRUE(Dispatcher->AddRoute(OtherProbe, a));
  a->Action = [&](MessageRecord& message) {
    if (message.Msg != Probe) return;
    delete x;
    x = nullptr;
    Dispatcher->AddRoute(Probe, c);
    SendMessageA(window, OtherProbe, 0, 0);
  };

  EXPECT_EQ(0, SendMessageA(window, Probe, 0, 0));
  EXPECT_TRUE(journal.Matches({{"saved W1", Probe},
                               {"X", Probe},
                               {"A", Probe},
                               {"X (hooked)", Destroyed},
                               {"saved W1", OtherProbe},
                               {"A", OtherProbe},
                               {"B", Probe}}));

  // The next walk finds the route added meanwhile, after the older ones.
  a->Action = nullptr;
  journal.Clear();
  EXPECT_EQ(0, SendMessageA(window, Probe, 0, 0));
  EXPECT_TRUE(journal.Matches({{"saved W1", Probe}, {"A", Probe}, {"B", Probe}, {"C", Probe}}));
}

// The first of the outer walk's routes sends a message of its own, whose
// walk copies more routes than the outer walk has passed (within a walk's
// own slots and beyond them): the outer walk still reaches every one of
// its routes after the first, in order, and no nested target gets Probe.
TEST_F(DispatcherTest, ANestedWalkOfMoreRoutesLeavesTheOuterWalksRoutesWhole) {
  const struct {
    int outer;
    int nested;
  } cases[] = {{3, 3}, {3, 10}, {10, 3}, {10, 12}};
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << row.outer << " outer routes, " << row.nested << " nested");
    HWND window = NewWindow("W1");
    std::vector<Target*> outer;
    for (int i = 0; i < row.outer; ++i) {
      outer.push_back(new Target(window, "O" + std::to_string(i)));
      ASSERT_TRUE(Dispatcher->AddRoute(Probe, outer.back()));
    }
    for (int i = 0; i < row.nested; ++i) {
      ASSERT_TRUE(Dispatcher->AddRoute(OtherProbe, new Target(window, "N" + std::to_string(i))));
    }
    outer[0]->Action = [window](MessageRecord& message) {
      if (message.Msg == Probe) SendMessageA(window, OtherProbe, 0, 0);
    };
    journal.Clear();

    EXPECT_EQ(0, SendMessageA(window, Probe, 0, 0));

    std::vector<JournalRow> expected{{"saved W1", Probe}, {"O0", Probe}, {"saved W1", OtherProbe}};
    for (int i = 0; i < row.nested; ++i) expected.push_back({"N" + std::to_string(i), OtherProbe});
    for (int i = 1; i < row.outer; ++i) expected.push_back({"O" + std::to_string(i), Probe});
    EXPECT_TRUE(journal.Matches(expected));
    outer[0]->Action = nullptr;
    EXPECT_TRUE(DestroyWindow(window));
    journal.Clear();
  }
}

TEST_F(DispatcherTest, AnObjectRegisteredTwiceIsListedOnceAndDestroyedOnce) {
  HWND window = NewWindow("W1");
  Target* twice = new Target(window, "T");
  new Target(window, "O");
  Dispatcher->Register(twice);
  const int listed = Occurrences(*Dispatcher->Objects, AsElement(twice));
  // A second entry would have the window's end destroy the object again;
  // taken out here so that a failure leaves a sound teardown.
  if (listed > 1) Dispatcher->Objects->Delete(Dispatcher->Objects->IndexOf(AsElement(twice)));
  ASSERT_EQ(1, listed);
  EXPECT_EQ(1, Occurrences(*Dispatcher->HookedWindows, AsElement(window)));
  ASSERT_TRUE(Dispatcher->AddRoute(Probe, twice));

  delete twice;
  EXPECT_EQ(-1, Dispatcher->Objects->IndexOf(AsElement(twice)));
  journal.Clear();
  SavedAnswer = 4;
  EXPECT_EQ(4, SendMessageA(window, Probe, 0, 0));
  EXPECT_TRUE(journal.Matches({{"saved W1", Probe}}));
  journal.Clear();
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_TRUE(journal.Matches(
      {{"saved W1", WM_DESTROY}, {"O (restored)", Destroyed}, {"saved W1", WM_NCDESTROY}}));
}

int callWindowProcCalls = 0;
const ImportPatch* callWindowProcPatch = nullptr;

LRESULT WINAPI CountingCallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) {
  ++callWindowProcCalls;
  return callWindowProcPatch->Real<decltype(&CallWindowProcA)>()(procedure, window, message, wParam,
                                                                 lParam);
}

TEST_F(DispatcherTest, ASavedObjectWndProcIsCalledDirectlyAndAnyOtherThroughCallWindowProcA) {
  auto* main = new TSDIMainWindow(nullptr, "DispatcherTestDirect");
  ASSERT_TRUE(main->CreateAndShow());
  const HWND objectWindow = main->Handle;
  WindowNames[objectWindow] = "M";  // ended with the others
  ASSERT_TRUE(main->AddHandler(Probe, [](MessageRecord& message) {
    journal.Add("object", message.Msg);
    message.Result = 31;
  }));
  new Target(objectWindow, "A");
  HWND plain = NewWindow("W1");
  new Target(plain, "B");
  ASSERT_EQ(reinterpret_cast<WNDPROC>(ObjectWndProc), Dispatcher->SavedProcOf(objectWindow));
  ASSERT_EQ(reinterpret_cast<WNDPROC>(SubclassWndProc), ProcedureOf(objectWindow));

  ImportPatch patch("user32.dll", "CallWindowProcA",
                    reinterpret_cast<void*>(&CountingCallWindowProcA));
  ASSERT_TRUE(patch.Installed());
  callWindowProcPatch = &patch;
  SavedAnswer = 12;
  const struct {
    const char* name;
    HWND window;
    LRESULT want;
    std::vector<JournalRow> journal;
    int calls;
  } rows[] = {
      {"window object: ObjectWndProc called directly", objectWindow, 31, {{"object", Probe}}, 0},
      {"plain window: its procedure through CallWindowProcA", plain, 12, {{"saved W1", Probe}}, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    journal.Clear();
    callWindowProcCalls = 0;
    EXPECT_EQ(row.want, SendMessageA(row.window, Probe, 0, 0));
    EXPECT_TRUE(journal.Matches(row.journal));
    EXPECT_EQ(row.calls, callWindowProcCalls);
  }
  callWindowProcPatch = nullptr;
}

// The object and route indexes against a plain scan of the lists, after
// every step of a fixed pseudo-random run of registrations, second
// registrations, routes (also to objects already gone), deletions and
// window ends; the walk of every live window must follow the scan too.
TEST_F(DispatcherTest, ObjectAndRouteIndexesAnswerWhatAScanOfTheListsAnswers) {
  const UINT messages[] = {Probe, OtherProbe, WM_APP + 3};
  std::vector<HWND> windows;  // every window made, ended ones too
  std::vector<HWND> live;
  std::vector<Target*> made;  // every object made; storage is never reused
  std::vector<Target*> alive;
  std::map<const void*, HWND> windowOf;
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::size_t below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::size_t>(seed >> 8) % below;
  };
  const auto newWindow = [&] {
    const HWND window = NewWindow("W" + std::to_string(windows.size()));
    windows.push_back(window);
    live.push_back(window);
  };
  for (int i = 0; i < 5; ++i) newWindow();

  const auto agrees = [&]() -> testing::AssertionResult {
    for (const Target* object : made) {
      const int listed = Occurrences(*Dispatcher->Objects, AsElement(object));
      const bool wanted = std::find(alive.begin(), alive.end(), object) != alive.end();
      if (listed != (wanted ? 1 : 0) || Dispatcher->IsRegistered(object) != wanted) {
        return testing::AssertionFailure()
               << "object " << object << " listed " << listed << " times, index says "
               << Dispatcher->IsRegistered(object);
      }
    }
    const TIntegerList& routeMessages = *Dispatcher->RouteMessages;
    const TIntegerList& routeTargets = *Dispatcher->RouteTargets;
    for (HWND window : windows) {
      for (UINT message : messages) {
        std::vector<TSubClass*> scanned;
        for (std::int32_t at = 0; at < routeMessages.Count(); ++at) {
          const auto* target = reinterpret_cast<TSubClass*>(routeTargets.Get(at));
          if (routeMessages.Get(at) == static_cast<TIntegerList::Element>(message) &&
              windowOf[target] == window) {
            scanned.push_back(const_cast<TSubClass*>(target));
          }
        }
        TSubClass* indexed[64] = {};
        const std::int32_t count = Dispatcher->RoutesOf(window, message, indexed, 64);
        if (std::vector<TSubClass*>(indexed, indexed + (count < 64 ? count : 64)) != scanned ||
            count != static_cast<std::int32_t>(scanned.size())) {
          return testing::AssertionFailure() << "window " << window << ", message " << message
                                             << ": the index holds " << count << " routes, the "
                                             << "lists " << scanned.size();
        }
        if (!IsWindow(window)) continue;
        journal.Clear();
        SendMessageA(window, message, 0, 0);
        std::vector<std::string> reached;
        for (const JournalRow& row : journal.Rows()) {
          if (row.who.compare(0, 6, "saved ") != 0) reached.push_back(row.who);
        }
        std::vector<std::string> wanted;
        wanted.reserve(scanned.size());
        for (const TSubClass* target : scanned)
          wanted.push_back(static_cast<const Target*>(target)->Name);
        if (reached != wanted) {
          return testing::AssertionFailure()
                 << "window " << window << ", message " << message << ": the walk reached "
                 << reached.size() << " targets, the lists name " << wanted.size();
        }
      }
    }
    return testing::AssertionSuccess();
  };

  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE(step);
    const std::size_t kind = next(10);
    if (kind < 3 || alive.empty()) {
      const HWND window = live[next(live.size())];
      auto* object = new Target(window, "T" + std::to_string(made.size()));
      made.push_back(object);
      alive.push_back(object);
      windowOf[object] = window;
    } else if (kind == 3) {
      Dispatcher->Register(alive[next(alive.size())]);
    } else if (kind < 7) {
      EXPECT_TRUE(Dispatcher->AddRoute(messages[next(3)], alive[next(alive.size())]));
    } else if (kind == 7) {
      Target* gone = made[next(made.size())];
      if (std::find(alive.begin(), alive.end(), gone) == alive.end()) {
        EXPECT_FALSE(Dispatcher->AddRoute(Probe, gone));
      }
    } else if (kind == 8) {
      const std::size_t at = next(alive.size());
      delete alive[at];
      alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      const std::size_t at = next(live.size());
      const HWND window = live[at];
      ASSERT_TRUE(DestroyWindow(window));
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
      alive.erase(std::remove_if(alive.begin(), alive.end(),
                                 [&](Target* object) { return windowOf[object] == window; }),
                  alive.end());
      newWindow();
    }
    ASSERT_TRUE(agrees());
  }
}

// A subclass object in storage the test keeps, so that a later object can
// be built at the very address of one that was destroyed.
class PlacedTarget : public TSubClass {
 public:
  PlacedTarget(HWND window, const char* name) : TSubClass(window), name_(name) {}
  void HandleMessage(MessageRecord& message) override { journal.Add(name_, message.Msg); }

 private:
  const char* name_;
};

// Once a target is gone, no walk may route to whatever object comes to live
// at its address: neither a later one nor the walk under way when the new
// object was built there, during which the old one's route was still listed.
TEST_F(DispatcherTest, AnObjectBuiltWhereADestroyedTargetWasGetsNoneOfItsRoutes) {
  HWND window = NewWindow("W1");
  // The storage is the test's, from the allocation the layer takes
  // subclass objects from.
  void* const storage = NewOwnedObject(sizeof(PlacedTarget));
  Target* keeper = new Target(window, "keeper");
  ASSERT_TRUE(Dispatcher->AddRoute(Probe, keeper));
  auto* first = ::new (storage) PlacedTarget(window, "first");
  ASSERT_TRUE(Dispatcher->AddRoute(Probe, first));
  SendMessageA(window, Probe, 0, 0);
  EXPECT_TRUE(journal.Matches({{"saved W1", Probe}, {"keeper", Probe}, {"first", Probe}}));

  // Between two walks.
  first->~PlacedTarget();
  auto* second = ::new (storage) PlacedTarget(window, "second");
  journal.Clear();
  SendMessageA(window, Probe, 0, 0);
  EXPECT_TRUE(journal.Matches({{"saved W1", Probe}, {"keeper", Probe}}));

  // During a walk, before the old object's turn.
  ASSERT_TRUE(Dispatcher->AddRoute(Probe, second));
  keeper->Action = [&](MessageRecord&) {
    second->~PlacedTarget();
    second = ::new (storage) PlacedTarget(window, "third");
  };
  journal.Clear();
  SendMessageA(window, Probe, 0, 0);
  keeper->Action = nullptr;
  EXPECT_TRUE(journal.Matches({{"saved W1", Probe}, {"keeper", Probe}}));
  second->~PlacedTarget();
  DeleteOwnedObject(storage);
}

// Hooks installed over ours, the two usual ways: each journals the end
// messages it sees and passes every message on.
WNDPROC BelowLater = nullptr;
bool LaterLeavesAtDestroy = false;

bool EndMessage(UINT message) {
  return message == WM_DESTROY || message == WM_NCDESTROY;
}

LRESULT CALLBACK LaterWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (EndMessage(message)) journal.Add("later", message);
  const LRESULT result = CallWindowProcA(BelowLater, window, message, wParam, lParam);
  if (message == WM_DESTROY && LaterLeavesAtDestroy) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BelowLater));
  }
  return result;
}

constexpr UINT_PTR LaterSubclassId = 7;

LRESULT CALLBACK LaterSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR) {
  if (EndMessage(message)) journal.Add("later", message);
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, LaterSubclassProc, LaterSubclassId);
  return result;
}

TEST_F(DispatcherTest, AHookInstalledOverOursSeesTheWindowsMessagesToItsEnd) {
  enum class Later { SetWindowLongPtr, SetWindowSubclass, LeavesAtItsDestroy };
  const std::vector<JournalRow> throughTheEnd = {{"later", WM_DESTROY},
                                                 {"saved W1", WM_DESTROY},
                                                 {"A (hooked)", Destroyed},
                                                 {"later", WM_NCDESTROY},
                                                 {"saved W1", WM_NCDESTROY}};
  const struct {
    const char* name;
    Later later;
    std::vector<JournalRow> want;
  } rows[] = {
      {"SetWindowLongPtrA over ours", Later::SetWindowLongPtr, throughTheEnd},
      {"comctl32 SetWindowSubclass over ours", Later::SetWindowSubclass, throughTheEnd},
      // Once the later hook has gone, ours is on top again and is taken off.
      {"a hook over ours that leaves at its WM_DESTROY",
       Later::LeavesAtItsDestroy,
       {{"later", WM_DESTROY},
        {"saved W1", WM_DESTROY},
        {"A (hooked)", Destroyed},
        {"saved W1", WM_NCDESTROY}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    HWND window = NewWindow("W1");
    new Target(window, "A");
    ASSERT_EQ(reinterpret_cast<WNDPROC>(SubclassWndProc), ProcedureOf(window));
    LaterLeavesAtDestroy = row.later == Later::LeavesAtItsDestroy;
    if (row.later == Later::SetWindowSubclass) {
      ASSERT_TRUE(SetWindowSubclass(window, LaterSubclassProc, LaterSubclassId, 0));
    } else {
      BelowLater = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LaterWndProc)));
      ASSERT_EQ(reinterpret_cast<WNDPROC>(SubclassWndProc), BelowLater);
    }
    journal.Clear();

    ASSERT_TRUE(DestroyWindow(window));

    EXPECT_TRUE(journal.Matches(row.want));
    EXPECT_FALSE(Hooked(window)) << "the window's entry goes with its last message";
    EXPECT_EQ(0, ObjectCount());
  }
}

TEST_F(DispatcherTest, SubclassWndProcForAWindowNobodyHookedCallsNothing) {
  HWND window = NewWindow("W1");
  SavedAnswer = 9;

  // With a Dispatcher that does not list the window.
  if (!Dispatcher) delete new Target(NewWindow("W2"), "Bootstrap");
  ASSERT_NE(nullptr, Dispatcher);
  journal.Clear();
  EXPECT_EQ(0, SubclassWndProc(window, Probe, 0, 0));
  EXPECT_EQ(0, SubclassWndProc(window, WM_DESTROY, 0, 0));
  EXPECT_TRUE(journal.Empty());
  EXPECT_EQ(reinterpret_cast<WNDPROC>(RecordingWndProc), ProcedureOf(window));
  // The bootstrap's window stays hooked until it is destroyed.
  for (const auto& entry : WindowNames) {
    if (entry.second == "W2") DestroyWindow(entry.first);
  }
  journal.Clear();

  // A hooked window while there is no Dispatcher: neither a direct call
  // nor a sent message reaches the saved procedure, which is reached again
  // once the Dispatcher is back.
  HWND hooked = NewWindow("W3");
  new Target(hooked, "H");
  TMessageDispatcher* const kept = Dispatcher;
  Dispatcher = nullptr;
  const LRESULT direct = SubclassWndProc(hooked, Probe, 1, 2);
  const LRESULT sent = SendMessageA(hooked, Probe, 1, 2);
  const LRESULT desktop = SubclassWndProc(GetDesktopWindow(), Probe, 1, 2);
  Dispatcher = kept;
  EXPECT_EQ(0, direct);
  EXPECT_EQ(0, sent);
  EXPECT_EQ(0, desktop);
  EXPECT_TRUE(journal.Empty());
  EXPECT_EQ(9, SendMessageA(hooked, Probe, 1, 2));
  EXPECT_TRUE(journal.Matches({{"saved W3", Probe}}));
  journal.Clear();
  EXPECT_TRUE(DestroyWindow(hooked));
  EXPECT_EQ(1, journal.Count("H (restored)", Destroyed));

  // And with no Dispatcher at all.
  journal.Clear();
  StartWithoutDispatcher();
  ASSERT_EQ(nullptr, Dispatcher);
  EXPECT_EQ(0, SubclassWndProc(window, Probe, 0, 0));
  EXPECT_EQ(0, SubclassWndProc(window, WM_DESTROY, 0, 0));
  EXPECT_TRUE(journal.Empty());
  EXPECT_TRUE(IsWindow(window));
}

}  // namespace
