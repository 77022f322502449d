// Lifetime hazards of window, subclass and menu objects: windows destroyed
// from inside their own handlers, creation that fails or is aborted, objects
// that outlive their window. Freed blocks are poisoned and held back by the
// checking allocator, so touching a destroyed object reads 0xDD bytes (a
// virtual call through them faults), and a second delete or a write after
// free ends the process with 0xDEAD.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <MenuDemo/MenuItems.h>
#include <MenuDemo/ModuleName.h>
#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/StandardCommands.h>
#include <MenuDemo/StartupValues.h>
#include <MenuDemo/SubclassWndProc.h>
#include <MenuDemo/TAMainMenu.h>
#include <MenuDemo/TAPopupMenu.h>
#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TSDIMainWindow.h>

#include "Application.h"
#include "CheckingAllocator.h"
#include "DemoMenus.h"
#include "DestroyMenuCounter.h"
#include "Journal.h"
#include "ProgramUnderTest.h"
#include "ProgramWindow.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

constexpr UINT RoutedMessage = WM_APP + 17;

Journal journal;
constexpr UINT Destroyed = Journal::Destroyed;

class TRecordingWindow : public TSDIMainWindow {
 public:
  TRecordingWindow(const std::string& title, const char* name)
      : TSDIMainWindow(nullptr, title), name_(name) {}
  ~TRecordingWindow() override { journal.Add(name_, Destroyed); }

  void HandleMessage(MessageRecord& message) override {
    if (message.Msg == WM_COMMAND) journal.Add(name_, message.Msg);
    TSDIMainWindow::HandleMessage(message);
  }

 private:
  const char* name_;  // a literal: readable whatever happened to the object
};

// A subclass object that logs what reaches it, and may act on it. The
// action runs last: it may destroy the object.
class TProbe : public TSubClass {
 public:
  using Action = void (*)(TProbe& self, MessageRecord& message);

  TProbe(HWND window, const char* name, Action action = nullptr)
      : TSubClass(window), name_(name), action_(action) {}
  ~TProbe() override { journal.Add(name_, Destroyed); }

  void HandleMessage(MessageRecord& message) override {
    journal.Add(name_, message.Msg);
    const Action action = action_;
    if (action) action(*this, message);
  }

 private:
  const char* name_;
  Action action_;
};

bool Lists(const TIntegerList& list, const void* pointer) {
  return list.IndexOf(reinterpret_cast<TIntegerList::Element>(pointer)) != -1;
}

// Takes a menu object out of the Dispatcher's cleanup, so that it outlives
// its window and the test destroys it.
void Detach(TSubClass* object) {
  Dispatcher->Objects->Delete(
      Dispatcher->Objects->IndexOf(reinterpret_cast<TIntegerList::Element>(object)));
}

class LifetimeHazards : public ::testing::Test {
 protected:
  void SetUp() override { journal.Clear(); }
  void TearDown() override {
    TakeQuitCode();
    // Every block freed during the test is checked for late writes.
    CheckingAllocator::FlushQuarantine();
  }
};

TEST_F(LifetimeHazards, OnCreateStoringMinusOneEndsTheWindowAndLeavesTheObjectToItsCaller) {
  journal.Reserve(16);
  const std::size_t blocksBefore = CheckingAllocator::Current().liveBlocks;
  auto* window = new TRecordingWindow("RelAbortedCreate", "aborted");
  window->OnCreate = [](MessageRecord& message) { message.Result = -1; };
  // The object, its Title and its two lists, each list with its elements.
  const std::size_t blocksMade = CheckingAllocator::Current().liveBlocks;
  const std::size_t objectBlocks = blocksMade - blocksBefore;
  EXPECT_EQ(objectBlocks, 6u);

  EXPECT_FALSE(window->CreateAndShow());

  EXPECT_EQ(journal.Count("aborted", Destroyed), 0);
  EXPECT_EQ(FindOwnWindow("RelAbortedCreate"), nullptr);
  EXPECT_EQ(window->Handle, nullptr);
  // Nothing of the creation stayed behind, the layer's index included.
  EXPECT_EQ(CheckingAllocator::Current().liveBlocks, blocksMade);
  delete window;
  EXPECT_EQ(journal.Count("aborted", Destroyed), 1);
  // Every one of them went back to the heap, and nothing else stayed.
  EXPECT_EQ(CheckingAllocator::Current().liveBlocks, blocksBefore)
      << "of the object's " << objectBlocks << " blocks";
}

TAPIWindow* aborting = nullptr;
HWND abortedWindow = nullptr;

TEST_F(LifetimeHazards, SubclassObjectsMadeByAnAbortedOnCreateDieWithTheWindow) {
  auto* window = new TRecordingWindow("RelAbortedHooked", "aborted");
  aborting = window;
  window->OnCreate = [](MessageRecord& message) {
    abortedWindow = aborting->Handle;
    new TProbe(abortedWindow, "first");
    new TProbe(abortedWindow, "second");
    message.Result = -1;
  };

  EXPECT_FALSE(window->CreateAndShow());

  // The probes, newest first, as at an ordinary WM_DESTROY; the window
  // object is still its caller's. The window is no longer listed, so a
  // later window given the same handle gets hooked afresh.
  EXPECT_EQ(journal.WhoGot(Destroyed), (std::vector<std::string>{"second", "first"}));
  delete window;
  EXPECT_EQ(journal.WhoGot(Destroyed), (std::vector<std::string>{"second", "first", "aborted"}));
  EXPECT_FALSE(Dispatcher && Dispatcher->IsHooked(abortedWindow));
  for (std::int32_t index = 0; Dispatcher && index < Dispatcher->Objects->Count(); ++index) {
    const auto* object = reinterpret_cast<const TSubClass*>(Dispatcher->Objects->Get(index));
    EXPECT_NE(object->Window, abortedWindow);
  }
}

TEST_F(LifetimeHazards, ExitFromInsideOnMainCommandEndsEveryHandleOnce) {
  // Rows by how many Test! commands ran before Exit: Option out of the bar
  // (its object destroys it) or in the bar (the platform does).
  const struct {
    const char* name;
    int toggles;
  } rows[] = {{"Option never shown", 0},
              {"Option in the bar", 1},
              {"Option taken out", 2},
              {"Option back in", 3}};

  // One full cycle first: the Dispatcher and its lists exist from then on.
  ProgramWindow().Exit();

  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DestroyMenuCounter counter;
    ASSERT_TRUE(counter.Installed());
    std::vector<HMENU> menus(4);  // its block exists before the count
    const CheckingAllocator::Figures before = CheckingAllocator::Current();
    ProgramWindow program;
    const HWND window = program.handle;
    ASSERT_NE(window, nullptr);
    for (int toggle = 0; toggle < row.toggles; ++toggle)
      SendMessageA(window, WM_COMMAND, TestCommand, 0);
    menus = ProgramMenus(window);
    const bool optionOut = row.toggles % 2 == 0;

    // Exit runs the whole teardown inside OnMainCommand's call.
    EXPECT_EQ(SendMessageA(window, WM_COMMAND, ExitCommand, 0), 0);
    const CheckingAllocator::Figures after = CheckingAllocator::Current();
    TakeQuitCode();

    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(LiveMenus(menus), 0);
    EXPECT_EQ(counter.CallsFor(menus[0]), 0);  // the window's bar
    EXPECT_EQ(counter.CallsFor(menus[1]), 0);  // File and Help, in the bar
    EXPECT_EQ(counter.CallsFor(menus[2]), 0);
    EXPECT_EQ(counter.CallsFor(menus[3]), optionOut ? 1 : 0);
    EXPECT_EQ(counter.DeadHandleCalls(), 0);
    EXPECT_FALSE(Dispatcher && Dispatcher->IsHooked(window));
    // The window object and the four menu objects are gone, with all they
    // held (the counter takes nothing from the heap).
    EXPECT_EQ(after.liveBlocks, before.liveBlocks);
  }
}

TEST_F(LifetimeHazards, RoutedHandlerDestroyingItsWindowEndsTheWalk) {
  const HWND window = CreatePlainWindow();
  ASSERT_NE(window, nullptr);
  auto* killer = new TProbe(window, "killer",
                            [](TProbe& self, MessageRecord&) { DestroyWindow(self.Window); });
  auto* later = new TProbe(window, "later");
  Dispatcher->AddRoute(RoutedMessage, killer);
  Dispatcher->AddRoute(RoutedMessage, later);

  SendMessageA(window, RoutedMessage, 0, 0);

  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(
      journal.Matches({{"killer", RoutedMessage}, {"later", Destroyed}, {"killer", Destroyed}}))
      << "the cleanup destroys newest first; the later route is never called";
  EXPECT_FALSE(Dispatcher && Dispatcher->IsHooked(window));
  EXPECT_FALSE(Dispatcher && Lists(*Dispatcher->Objects, killer));
  EXPECT_FALSE(Dispatcher && Lists(*Dispatcher->RouteTargets, killer));
  EXPECT_FALSE(Dispatcher && Lists(*Dispatcher->RouteTargets, later));
}

TEST_F(LifetimeHazards, MenuObjectDestroyedAfterItsWindowDestroysOnlyWhatItOwns) {
  const struct {
    const char* name;
    bool bar;
    bool assign;
    bool popup;
    bool insert;
    int barCalls;    // DestroyMenu calls expected on the bar
    int popupCalls;  // and on the drop-down
  } rows[] = {
      {"bar never assigned", true, false, false, false, 1, 0},
      {"bar assigned", true, true, false, false, 0, 0},
      {"free drop-down", false, false, true, false, 0, 1},
      {"drop-down in an assigned bar", true, true, true, true, 0, 0},
      {"drop-down in a bar never assigned", true, false, true, true, 1, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const HWND window = CreatePlainWindow();
    ASSERT_NE(window, nullptr);
    TAMainMenu* bar = row.bar ? new TAMainMenu(window) : nullptr;
    TAPopupMenu* popup = row.popup ? new TAPopupMenu(window) : nullptr;
    const HMENU barMenu = bar ? bar->Menu : nullptr;
    const HMENU popupMenu = popup ? popup->Menu : nullptr;
    if (bar) bar->AddItem("&Bar item", 401);
    if (popup) {
      popup->ItemId = 402;
      popup->AddItem("&Drop-down item", 403);
    }
    if (row.insert) {
      ASSERT_TRUE(popup->InsertInto(*bar, AppendToMenu, "&Drop"));
    }
    if (row.assign) {
      ASSERT_TRUE(bar->AssignToWindow());
    }
    if (bar) Detach(bar);
    if (popup) Detach(popup);

    ASSERT_TRUE(DestroyWindow(window));
    // Handles the platform ended with the window may come back as other
    // menus; live menus made now must survive the late destructors.
    const HMENU bystanders[] = {CreateMenu(), CreatePopupMenu(), CreateMenu()};
    DestroyMenuCounter counter;
    ASSERT_TRUE(counter.Installed());
    delete popup;
    delete bar;

    EXPECT_EQ(counter.CallsFor(barMenu), row.bar ? row.barCalls : 0);
    EXPECT_EQ(counter.CallsFor(popupMenu), row.popup ? row.popupCalls : 0);
    EXPECT_EQ(counter.DeadHandleCalls(), 0);
    EXPECT_EQ(counter.TotalCalls(),
              (row.bar ? row.barCalls : 0) + (row.popup ? row.popupCalls : 0));
    if (barMenu) {
      EXPECT_FALSE(IsMenu(barMenu));
    }
    if (popupMenu) {
      EXPECT_FALSE(IsMenu(popupMenu));
    }
    for (const HMENU bystander : bystanders) {
      EXPECT_TRUE(IsMenu(bystander));
      DestroyMenu(bystander);
    }
  }
}

// Dispatches this thread's messages at least once and until `done`; the
// code of a WM_QUIT met on the way, or -1.
int PumpUntil(const std::atomic<bool>& done) {
  int quit = -1;
  do {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit = static_cast<int>(message.wParam);
      } else {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    }
  } while (!done);
  return quit;
}

bool ListsObject(const void* object) {
  return Dispatcher && Lists(*Dispatcher->Objects, object);
}

// End messages that are not the window's end, sent to the program's live
// window from another thread or posted to it: they change nothing, and the
// program goes on and ends as usual. The platform sends the real ones on
// the window's thread, inside its DestroyWindow.
TEST_F(LifetimeHazards, ForgedEndMessagesLeaveAProgramThatWorksOrEnds) {
  const struct {
    const char* name;
    UINT message;
    bool posted;
  } rows[] = {
      {"WM_NCDESTROY sent from another thread", WM_NCDESTROY, false},
      {"WM_DESTROY sent from another thread", WM_DESTROY, false},
      {"WM_NCDESTROY posted", WM_NCDESTROY, true},
      // A real end inside a message from another thread is still the end.
      {"WM_CLOSE sent from another thread", WM_CLOSE, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramWindow program;  // whatever the row finds, the next one starts without it
    const HWND window = program.handle;
    ASSERT_NE(window, nullptr);
    TSDIMainWindow* const object = MainWindow;
    const TAMainMenu* const bar = MainMenu;
    const std::string caption = CaptionOf(window);

    std::atomic<bool> done{false};
    std::thread sender;
    if (row.posted) {
      ASSERT_TRUE(PostMessageA(window, row.message, 0, 0));
      done = true;
    } else {
      sender = std::thread([&] {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(window, row.message, 0, 0, SMTO_NORMAL, 10000, &answer);
        done = true;
      });
    }
    const int quit = PumpUntil(done);
    if (sender.joinable()) sender.join();

    if (row.message == WM_CLOSE) {
      EXPECT_FALSE(IsWindow(window));
      EXPECT_EQ(quit, 0);
      EXPECT_FALSE(ListsObject(bar));
      continue;
    }
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(quit, -1) << "nothing ended";
    EXPECT_EQ(GetPropA(window, ObjectProperty), static_cast<HANDLE>(object));
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&SubclassWndProc));
    EXPECT_TRUE(ListsObject(bar));
    EXPECT_EQ(CaptionOf(window), caption);
    // Still the program: Test! brings "&Option" in, Exit ends it.
    SendMessageA(window, WM_COMMAND, TestCommand, 0);
    OptionModel model;
    model.Apply(TestCommand, 0);
    EXPECT_EQ(Divergence(window, model), "");
    SendMessageA(window, WM_COMMAND, ExitCommand, 0);
    EXPECT_FALSE(IsWindow(window));
    done = true;
    EXPECT_EQ(PumpUntil(done), 0);
    EXPECT_FALSE(ListsObject(bar));
  }
}

// Refuses every window at WM_NCCREATE, so CreateWindowExA fails.
LRESULT CALLBACK RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) return FALSE;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(LifetimeHazards, OpenMainWindowReportsAWindowThatCannotBeCreated) {
  // The program's own class name, and the layer's name for it when that
  // one is taken: with both taken by another procedure, no window is made.
  const std::string className = ModuleBaseName().c_str();
  const std::string classNames[] = {className, "MenuDemo:" + className};
  for (const std::string& name : classNames) {
    // An earlier test may have registered the program's class already.
    UnregisterClassA(name.c_str(), ModuleInstance());
    WNDCLASSA refusing{};
    refusing.lpfnWndProc = RefusingProc;
    refusing.hInstance = ModuleInstance();
    refusing.lpszClassName = name.c_str();
    ASSERT_NE(RegisterClassA(&refusing), 0);
  }
  MainMenu = nullptr;

  const bool opened = OpenMainWindow();

  EXPECT_FALSE(opened);
  for (const std::string& name : classNames) EXPECT_EQ(FindOwnWindow(name.c_str()), nullptr);
  EXPECT_EQ(MainMenu, nullptr) << "OnMainCreate never ran";
  ASSERT_NE(MainWindow, nullptr);
  EXPECT_EQ(MainWindow->Handle, nullptr);
  // Never bound, so still the caller's.
  delete MainWindow;
  MainWindow = nullptr;
  for (const std::string& name : classNames) {
    EXPECT_TRUE(UnregisterClassA(name.c_str(), ModuleInstance()));
  }
}

}  // namespace
