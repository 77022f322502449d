// Every refusal of the layer's public calls, one row each: the call answers
// its refusal (false, null or 0), sets the last error its contract names
// over a sentinel, and writes its one line on the debug output, exactly.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <MenuDemo/LayerIds.h>
#include <MenuDemo/MenuFactories.h>
#include <MenuDemo/TAMainMenu.h>
#include <MenuDemo/TAPopupMenu.h>
#include <MenuDemo/TCommandTable.h>
#include <MenuDemo/TKeyTable.h>
#include <MenuDemo/TLoopFilters.h>
#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TRouteHandler.h>
#include <MenuDemo/TSDIMainWindow.h>
#include <MenuDemo/TSubClass.h>
#include <MenuDemo/ThreadModeless.h>
#include <MenuDemo/ThreadWatch.h>

#include "DebugOutput.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

// No call of the layer sets this itself.
constexpr DWORD Sentinel = 0x2BADF00D;
// WM_APP and above is the range left to applications, so neither the platform nor a stock control
// sends this number of its own accord, and a handler or route for it meets no stray message.
constexpr UINT ProbeMessage = WM_APP + 40;
// An ordinary command that fits in 16 bits. Several rows give it to the window first, so that the
// call under test is refused as a duplicate and not for the number itself.
constexpr UINT CommandId = 300;

// A class name of its own for each window: the first registration of a
// name is the one every window of it gets, and the suites of every build
// run side by side.
std::string UniqueTitle(const char* what) {
  // One counter serves every call, and calls come from two threads, the test's and OtherThread's,
  // so it is raised with InterlockedIncrement. The process id keeps processes apart: the third
  // call in process 1234 gives "Refusal.refusals.1234.3".
  static LONG counter = 0;
  return std::string("Refusal.") + what + "." + std::to_string(GetCurrentProcessId()) + "." +
         std::to_string(InterlockedIncrement(&counter));
}

// A window object bound on a thread of its own, its window message-only,
// and that thread's Dispatcher (a subclass object hooks the window).
class OtherThread {
 public:
  // The constructor waits for the thread's event, so a caller reads object, window and dispatcher
  // only after the thread has written them. The lambda keeps this pointer, so the object has to
  // stay where it was built until the destructor has joined.
  OtherThread() {
    // Manual reset and not signalled at first: once set it stays set, whichever of the two threads
    // gets to it first.
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this] {
      MSG message;
      // PostThreadMessage fails for a thread that has no message queue. The peek makes one before
      // the event is set, so the destructor's WM_QUIT has somewhere to go even when no window was
      // created.
      PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue
      object = new TSDIMainWindow(HWND_MESSAGE, UniqueTitle("other thread"));
      // If creation fails, window and dispatcher stay null, but the event is still set and the
      // loop still runs. The test asserts on both pointers before its first row.
      if (object->CreateAndShow()) {
        window = object->Handle;
        new TSubClass(window);
        // Read here because the name yields this thread's Dispatcher; the test thread needs the
        // pointer to call a Dispatcher that is not its own.
        dispatcher = Dispatcher;
      }
      // Written before SetEvent, since the destructor posts to this id from the test thread.
      id_ = GetCurrentThreadId();
      SetEvent(ready_);
      while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
      // Only the thread that created a window can destroy it, so this is done here after the loop
      // and not in the destructor.
      if (window) DestroyWindow(window);
    });
    WaitForSingleObject(ready_, 60000);
  }
  // The order matters. WM_QUIT makes GetMessageA return 0, which ends the thread's loop; the join
  // then waits until the thread has destroyed its window and no longer uses this object.
  // Destroying a std::thread that is still joinable would terminate the program.
  ~OtherThread() {
    PostThreadMessageA(id_, WM_QUIT, 0, 0);
    thread_.join();
    CloseHandle(ready_);
  }
  TSDIMainWindow* object = nullptr;
  HWND window = nullptr;
  TMessageDispatcher* dispatcher = nullptr;

 private:
  HANDLE ready_;
  DWORD id_ = 0;
  std::thread thread_;
};

// One refused call as a row sees it.
struct Seen {
  // The defaults are those of a call that did not refuse, so a row whose probe never runs, such as
  // one waiting for a window's end that does not come, fails its expectations.
  bool refused = false;
  DWORD error = 0;
  std::vector<std::string> lines;
};

// Makes the refusing call alone, after whatever set-up its row needs: the
// set-up's own lines and last error are not the call's.
class Caller {
 public:
  // The callable returns true when the layer refused, which lets one probe serve calls that answer
  // false, null or 0: each row turns its own answer into that bool.
  template <typename Call>
  void operator()(Call call) {
    // Throws away the lines written during the set-up, so that only the call's own are collected
    // below.
    output_.Take();
    SetLastError(Sentinel);
    seen.refused = call();
    // Read straight after the call, before output_.Take() or any other call could change the
    // thread's last error. Destructors of objects local to the callable have run by then, so the
    // error has to outlast them too.
    seen.error = GetLastError();
    seen.lines = output_.Take();
  }
  Seen seen;

 private:
  DebugOutput output_;
};

// What a command table hands to its actions; Run has the signature a row's last field takes.
struct Context {
  int runs = 0;
};
void Run(Context& context) {
  ++context.runs;
}
using Table = TCommandTable<Context>;
// A valid table: a caption, which is a row with identifier 0, then a command on Ctrl+R with its
// action. Rows that use it are therefore refused for the window or the caption asked for, not for
// the table.
constexpr Table::Row GoodRows[] = {{0, "&File"}, {CommandId, "&Run", 'R', FCONTROL, nullptr, Run}};
// Breaks one rule only: the first row is a command, so it has no caption to stand under.
constexpr Table::Row NoCaption[] = {{CommandId, "&Run", 0, 0, nullptr, Run}};
// A caption that also names a key, which belongs to commands alone.
constexpr Table::Row CaptionWithKey[] = {{0, "&File", 'F'}};
// The command has a label, but its remaining fields are left out, so its action is null.
constexpr Table::Row NoAction[] = {{0, "&File"}, {CommandId, "&Run"}};
// Complete but for the identifier, which is the first one the layer keeps for itself.
constexpr Table::Row LayerIdRow[] = {{0, "&File"}, {FirstLayerId, "&Run", 0, 0, nullptr, Run}};
// Both commands are valid alone and differ in label; only the shared identifier is refused.
constexpr Table::Row TwiceRows[] = {{0, "&File"},
                                    {CommandId, "&Run", 0, 0, nullptr, Run},
                                    {CommandId, "&Again", 0, 0, nullptr, Run}};

// The test's own window object, its drop-downs and an EDIT inside it.
struct Windows {
  TSDIMainWindow* object = nullptr;
  HWND window = nullptr;
  HWND edit = nullptr;
  TAPopupMenu* loose = nullptr;  // in no menu
  TAPopupMenu* inBar = nullptr;  // in the window's bar
  TAMainMenu* bar = nullptr;
  // Shared by all the rows, unlike the other members, which are made anew for each. A call on it
  // that was wrongly accepted would last into later rows, so two of the rows also check that no
  // command was left there.
  OtherThread* other = nullptr;
};

// Handled has the shape AddContextHandler and AddCommand take, Plain the shape AddHandler takes.
// Rows about duplicates use one of each to show that a message has a single handler across both
// kinds.
bool Handled(TAPIWindow&, MessageRecord&) {
  return true;
}
void Plain(MessageRecord&) {}

// What runs inside the test window's end (OnDestroy takes no context).
std::function<void(TSDIMainWindow&)> atEnd;
// Set just before DestroyWindow and cleared after it, so that the OnDestroy lambda, which captures
// nothing, can reach the window object that is ending.
TSDIMainWindow* observedEnding = nullptr;

// The operation and reason are compared letter for letter with the line written, so a changed text
// in the layer has to be changed here as well.
struct Row {
  const char* operation;
  const char* reason;
  DWORD error;
  // Makes the call through the probe, with any set-up before and after it.
  std::function<void(Windows&, Caller&)> call;
};

// Built on the first call and kept for the life of the program, so the reference returned stays
// valid.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      // Keys and the keyed loop.
      {"TKeyTable::Add", "no key (a virtual key is 1 to 254)", ERROR_INVALID_PARAMETER,
       [](Windows&, Caller& probe) {
         TKeyTable keys;
         probe([&] { return !keys.Add(0, 0, CommandId); });
       }},
      {"TKeyTable::Add", "a modifier alone is not a key", ERROR_INVALID_PARAMETER,
       [](Windows&, Caller& probe) {
         TKeyTable keys;
         probe([&] { return !keys.Add(VK_SHIFT, FCONTROL, CommandId); });
       }},
      {"TKeyTable::Add", "modifiers are FCONTROL, FSHIFT, FALT and WindowWide only",
       ERROR_INVALID_PARAMETER,
       [](Windows&, Caller& probe) {
         TKeyTable keys;
         probe([&] { return !keys.Add('A', 0x40, CommandId); });
       }},
      {"TKeyTable::Add", "a command is 16 bits", ERROR_INVALID_PARAMETER,
       [](Windows&, Caller& probe) {
         TKeyTable keys;
         // 0x10000 is 65536, the first value that no longer fits in 16 bits.
         probe([&] { return !keys.Add('A', 0, 0x10000); });
       }},
      {"TKeyTable::Add", "the table has these keys already", ERROR_ALREADY_EXISTS,
       [](Windows&, Caller& probe) {
         TKeyTable keys;
         // The second Add names another command for the same keys, so what counts as a duplicate
         // is the key with its modifiers, not the command.
         keys.Add('A', FCONTROL, CommandId);
         probe([&] { return !keys.Add('A', FCONTROL, CommandId + 1); });
       }},
      {"TKeyTable::Add", "the table is full", ERROR_NOT_ENOUGH_MEMORY,
       [](Windows&, Caller& probe) {
         TKeyTable keys;
         const char* const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
         // The 36 characters, whose codes are also their virtual keys, with 8 modifier sets each
         // give up to 288 different entries; the loops stop as soon as the table is full.
         for (const char* key = letters; *key && keys.Count() < TKeyTable::MostKeys; ++key) {
           for (UINT modifiers = 0; modifiers < 8 && keys.Count() < TKeyTable::MostKeys;
                ++modifiers) {
             // Each bit of the counter stands for one modifier: 5 is 1 and 4, so it gives FCONTROL
             // with FALT, and 0 gives the bare key.
             keys.Add(static_cast<UINT>(*key),
                      (modifiers & 1 ? FCONTROL : 0) | (modifiers & 2 ? FSHIFT : 0) |
                          (modifiers & 4 ? FALT : 0),
                      CommandId);
           }
         }
         // Should the 288 combinations not fill the table, this leaves the lambda only. The probe
         // then has not run, and the row's own expectations fail as well.
         ASSERT_EQ(TKeyTable::MostKeys, keys.Count());
         // F12 is not among the characters above, so the refusal comes from the full table and not
         // from a duplicate.
         probe([&] { return !keys.Add(VK_F12, 0, CommandId); });
       }},
      {"TLoopFilters::AddModeless", "not a window", ERROR_INVALID_WINDOW_HANDLE,
       [](Windows&, Caller& probe) {
         TLoopFilters filters;
         probe([&] { return !filters.AddModeless(nullptr); });
       }},
      {"TLoopFilters::AddModeless", "the window belongs to another thread",
       ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         TLoopFilters filters;
         probe([&] { return !filters.AddModeless(windows.other->window); });
       }},
      {"TLoopFilters::AddModeless", "the window is registered already", ERROR_ALREADY_EXISTS,
       [](Windows& windows, Caller& probe) {
         TLoopFilters filters;
         filters.AddModeless(windows.window);
         probe([&] { return !filters.AddModeless(windows.window); });
       }},
      {"TLoopFilters::AddModeless", "MostModeless windows are registered", ERROR_NOT_ENOUGH_MEMORY,
       [](Windows& windows, Caller& probe) {
         TLoopFilters filters;
         std::vector<HWND> made;
         // Fills the list with windows of this thread, each a different one, so that none of them
         // is refused as foreign or as a duplicate.
         for (int at = 0; at < TLoopFilters::MostModeless; ++at) {
           made.push_back(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          nullptr, nullptr));
           filters.AddModeless(made.back());
         }
         // The row's own window is valid and not yet registered, which leaves the full list as the
         // reason to refuse it.
         probe([&] { return !filters.AddModeless(windows.window); });
         for (HWND window : made) DestroyWindow(window);
       }},

      // Subclass objects, the Dispatcher and routes.
      {"TSubClass",
       "the object is made with new of its own class, not on a stack, in static "
       "storage or inside another object",
       ERROR_INVALID_ADDRESS,
       [](Windows& windows, Caller& probe) {
         // The constructor itself refuses and cannot return an answer, so the object is made
         // inside the probe and the refusal is read from its not being registered. Its destructor
         // runs before the probe reads the last error.
         probe([&] {
           TSubClass onStack(windows.window);
           return !Dispatcher->IsRegistered(&onStack);
         });
       }},
      {"TSubClass", "the window is another thread's; the object stays unlisted",
       ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         TSubClass* foreign = nullptr;
         probe([&] {
           // The object exists although it was refused; the row still owns it and deletes it after
           // the probe, so that its end adds nothing to what was seen.
           foreign = new TSubClass(windows.other->window);
           return !Dispatcher->IsRegistered(foreign);
         });
         delete foreign;
       }},
      {"AddRoute", "the target is not a registered subclass object", ERROR_INVALID_PARAMETER,
       [](Windows&, Caller& probe) {
         probe([&] { return !Dispatcher->AddRoute(ProbeMessage, nullptr); });
       }},
      {"AddRoute", "the target's window belongs to another thread", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         // Making this object is a refusal of its own, with a line and an error. It stays outside
         // the probe, which drops that line and sets the sentinel over that error.
         auto* foreign = new TSubClass(windows.other->window);
         probe([&] { return !Dispatcher->AddRoute(ProbeMessage, foreign); });
         delete foreign;
       }},
      {"AddRoute", "a Dispatcher is its own thread's", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         auto* own = new TSubClass(windows.window);
         // The target is a good one of the calling thread; what is wrong is only that the
         // Dispatcher asked is the other thread's.
         probe([&] { return !windows.other->dispatcher->AddRoute(ProbeMessage, own); });
         delete own;
       }},
      {"AddRouteAhead", "the window's end is never routed", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         auto* own = new TSubClass(windows.window);
         probe([&] { return !Dispatcher->AddRouteAhead(WM_DESTROY, own); });
         delete own;
       }},
      {"AddRouteAhead", "the target is not a registered subclass object", ERROR_INVALID_PARAMETER,
       [](Windows&, Caller& probe) {
         probe([&] { return !Dispatcher->AddRouteAhead(ProbeMessage, nullptr); });
       }},
      {"AddRouteAhead", "a Dispatcher is its own thread's", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         auto* own = new TSubClass(windows.window);
         probe([&] { return !windows.other->dispatcher->AddRouteAhead(ProbeMessage, own); });
         delete own;
       }},
      {"TRouteHandler::Ahead", "the handler is empty", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] {
           return !TRouteHandler::Ahead(windows.window, ProbeMessage, TRouteHandler::Handler());
         });
       }},
      {"TRouteHandler::After", "the window's end is never routed", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] {
           return !TRouteHandler::After(windows.window, WM_NCDESTROY,
                                        [](HWND, MessageRecord&) { return true; });
         });
       }},
      {"TRouteHandler::Ahead", "the window does not exist", ERROR_INVALID_WINDOW_HANDLE,
       [](Windows&, Caller& probe) {
         probe([&] {
           return !TRouteHandler::Ahead(nullptr, ProbeMessage,
                                        [](HWND, MessageRecord&) { return true; });
         });
       }},
      {"TRouteHandler::After", "the window is another thread's", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         probe([&] {
           return !TRouteHandler::After(windows.other->window, ProbeMessage,
                                        [](HWND, MessageRecord&) { return true; });
         });
       }},

      // Menu objects.
      {"AddItem", LayerIdRefusal, ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.loose->AddItem("&Layer's", FirstLayerId); });
       }},
      {"AddSeparator", LayerIdRefusal, ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         // The menu rows try the first identifier, the last and two between, so the refused range
         // is seen to include both its ends.
         probe([&] { return !windows.loose->AddSeparator(LastLayerId); });
       }},
      {"AddRadioItem", LayerIdRefusal, ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.loose->AddRadioItem("&Layer's", FirstLayerId + 1); });
       }},
      {"AddBitmapItem", LayerIdRefusal, ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.loose->AddBitmapItem(nullptr, FirstLayerId + 2); });
       }},
      {"InsertInto", "the host lies inside the drop-down", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         // The drop-down is its own host here, the shortest case of a menu that would contain
         // itself.
         probe([&] { return !windows.loose->InsertInto(*windows.loose, -1, "&Self"); });
       }},
      {"ShowAt", "not a window", ERROR_INVALID_WINDOW_HANDLE,
       [](Windows& windows, Caller& probe) {
         probe([&] { return windows.loose->ShowAt(nullptr, POINT{0, 0}) == 0; });
       }},
      {"ShowAt", "a window of another thread", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         probe([&] { return windows.loose->ShowAt(windows.other->window, POINT{0, 0}) == 0; });
       }},
      {"ShowAt", "the drop-down has no menu", ERROR_INVALID_MENU_HANDLE,
       [](Windows& windows, Caller& probe) {
         const HMENU menu = windows.loose->Menu;
         // The handle is taken away for the length of the call and put back, so that the object
         // has its menu again when the window ends.
         windows.loose->Menu = nullptr;
         probe([&] { return windows.loose->ShowAt(windows.window, POINT{0, 0}) == 0; });
         windows.loose->Menu = menu;
       }},
      {"ShowAt", "the drop-down is in a menu", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] { return windows.inBar->ShowAt(windows.window, POINT{0, 0}) == 0; });
       }},

      // Window objects: creation, handlers, commands, context menus.
      {"CreateAndShow", "the object is another thread's", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         // This object is also bound already, yet the error expected is that of the wrong thread,
         // so the thread is judged before the state of the object.
         probe([&] { return !windows.other->object->CreateAndShow(); });
       }},
      {"CreateAndShow", "bound or being created already", ERROR_ALREADY_EXISTS,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.object->CreateAndShow(); });
       }},
      {"CreateAndShow",
       "the object is made with new of its own class, not on a stack, in "
       "static storage or inside another object",
       ERROR_INVALID_ADDRESS,
       [](Windows&, Caller& probe) {
         probe([&] {
           // The constructor is not what refuses here: CreateAndShow does, and the object leaves
           // the stack before the probe reads the last error.
           TSDIMainWindow onStack(HWND_MESSAGE, UniqueTitle("on the stack"));
           return !onStack.CreateAndShow();
         });
       }},
      {"CreateAndShow", "names a class of another window procedure", ERROR_CLASS_ALREADY_EXISTS,
       [](Windows&, Caller& probe) {
         auto* object = new TSDIMainWindow(HWND_MESSAGE, "Edit");
         // "Edit" is a class the platform registers with its own window procedure, so a window of
         // that name would not reach the layer's. As creation fails, no window owns the object and
         // the row deletes it.
         object->OnClassRecord = [](WNDCLASSA& record) { record.lpszClassName = "Edit"; };
         probe([&] { return !object->CreateAndShow(); });
         delete object;
       }},
      {"AddHandler", "a null handler", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.object->AddHandler(ProbeMessage, nullptr); });
       }},
      {"AddHandler", "a message the class answers itself", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.object->AddHandler(WM_ERASEBKGND, &Plain); });
       }},
      {"AddHandler", "the message has a handler already", ERROR_ALREADY_EXISTS,
       [](Windows& windows, Caller& probe) {
         // The message is taken by a context handler first and then asked for by a plain one; the
         // AddContextHandler row below does it the other way round.
         windows.object->AddContextHandler(ProbeMessage, &Handled);
         probe([&] { return !windows.object->AddHandler(ProbeMessage, &Plain); });
         windows.object->RemoveContextHandler(ProbeMessage);
       }},
      {"AddContextHandler", "the handler is empty", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.object->AddContextHandler(ProbeMessage, TWindowHandler()); });
       }},
      {"AddContextHandler", "the class answers the message itself", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.object->AddContextHandler(WM_COMMAND, &Handled); });
       }},
      {"AddContextHandler", "the message has a handler already", ERROR_ALREADY_EXISTS,
       [](Windows& windows, Caller& probe) {
         windows.object->AddHandler(ProbeMessage, &Plain);
         probe([&] { return !windows.object->AddContextHandler(ProbeMessage, &Handled); });
         windows.object->RemoveHandler(ProbeMessage);
       }},
      {"AddContextHandler", "the window is another thread's", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.other->object->AddContextHandler(ProbeMessage, &Handled); });
       }},
      {"AddContextHandler", "the window has ended", ERROR_INVALID_WINDOW_HANDLE,
       [](Windows&, Caller& probe) {
         // Only stores the call. It runs later, inside DestroyWindow, when the window's OnDestroy
         // calls atEnd; the probe captured by reference belongs to the test's loop and is still
         // alive then.
         atEnd = [&probe](TSDIMainWindow& ending) {
           probe([&] { return !ending.AddContextHandler(ProbeMessage, &Handled); });
         };
       }},
      {"AddCommand", "the action is empty", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.object->AddCommand(CommandId, TWindowHandler()); });
       }},
      {"AddCommand", LayerIdRefusal, ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.object->AddCommand(LastLayerId, &Handled); });
       }},
      {"AddCommand", "the identifier has a command already", ERROR_ALREADY_EXISTS,
       [](Windows& windows, Caller& probe) {
         windows.object->AddCommand(CommandId, &Handled);
         probe([&] { return !windows.object->AddCommand(CommandId, &Handled); });
         windows.object->RemoveCommand(CommandId);
       }},
      {"AddCommand", "the window is another thread's", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.other->object->AddCommand(CommandId, &Handled); });
         // Beyond the refusal itself, the other window must be left without the command.
         EXPECT_EQ(nullptr, windows.other->object->FindCommand(CommandId));
       }},
      {"AddCommand", "the window has ended", ERROR_INVALID_WINDOW_HANDLE,
       [](Windows&, Caller& probe) {
         atEnd = [&probe](TSDIMainWindow& ending) {
           probe([&] { return !ending.AddCommand(CommandId, &Handled); });
         };
       }},
      {"SetContextMenu", "not a drop-down of this window", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         // Never created, so it has no window, and the drop-down offered belongs to the row's
         // window. With no window to own it, the object is deleted here.
         auto* unbound = new TSDIMainWindow(HWND_MESSAGE, UniqueTitle("unbound"));
         probe([&] { return !unbound->SetContextMenu(windows.loose); });
         delete unbound;
       }},
      {"SetContextMenu", "in a bar or another drop-down", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.object->SetContextMenu(windows.inBar); });
       }},
      {"SetContextMenu", "the window is another thread's", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.other->object->SetContextMenu(nullptr); });
       }},
      {"SetContextMenuPoint", "the window is another thread's", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !windows.other->object->SetContextMenuPoint(SelectedRowPoint); });
       }},
      {"SetContextMenuPoint", "the window has ended", ERROR_INVALID_WINDOW_HANDLE,
       [](Windows&, Caller& probe) {
         atEnd = [&probe](TSDIMainWindow& ending) {
           probe([&] { return !ending.SetContextMenuPoint(SelectedRowPoint); });
         };
       }},
      {"AddThreadModeless", "not a window", ERROR_INVALID_WINDOW_HANDLE,
       [](Windows&, Caller& probe) { probe([&] { return !AddThreadModeless(nullptr); }); }},
      {"AddThreadModeless", "the window belongs to another thread", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         probe([&] { return !AddThreadModeless(windows.other->window); });
       }},
      {"TakeContextMenuOf", "not a window inside this one", ERROR_INVALID_WINDOW_HANDLE,
       [](Windows& windows, Caller& probe) {
         // The handle is that of a living window, but not of one inside this object's window, and
         // that gives the same error as no window at all.
         probe([&] { return !windows.object->TakeContextMenuOf(windows.other->window); });
       }},
      {"TakeContextMenuOf", "the control's WM_CONTEXTMENU is routed ahead already",
       ERROR_ALREADY_EXISTS,
       [](Windows& windows, Caller& probe) {
         // The first call succeeds and sets the route ahead; the second meets that route and is
         // the one refused.
         windows.object->TakeContextMenuOf(windows.edit);
         probe([&] { return !windows.object->TakeContextMenuOf(windows.edit); });
       }},

      // A program's command table.
      {"TCommandTable::AddCommands", "the rows begin with no caption", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         Context context;
         probe([&] { return !Table(NoCaption).AddCommands(*windows.object, context); });
       }},
      {"TCommandTable::AddKeys", "a caption or separator has a command's parts",
       ERROR_INVALID_PARAMETER,
       [](Windows&, Caller& probe) {
         TKeyTable keys;
         probe([&] { return !Table(CaptionWithKey).AddKeys(keys); });
       }},
      {"TCommandTable::NewMenuBar", "a command has no label or no action", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         TKeyTable keys;
         probe([&] { return !Table(NoAction).NewMenuBar(windows.window, keys); });
       }},
      {"TCommandTable::NewDropDown", "a command's identifier is the layer's or above 16 bits",
       ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         TKeyTable keys;
         probe([&] { return !Table(LayerIdRow).NewDropDown(windows.window, "&File", keys); });
       }},
      {"TCommandTable::AddCommands", "two rows have one identifier", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         Context context;
         probe([&] { return !Table(TwiceRows).AddCommands(*windows.object, context); });
       }},
      {"TCommandTable::AddCommands", "the window is another thread's", ERROR_WINDOW_OF_OTHER_THREAD,
       [](Windows& windows, Caller& probe) {
         Context context;
         probe([&] { return !Table(GoodRows).AddCommands(*windows.other->object, context); });
         EXPECT_EQ(nullptr, windows.other->object->FindCommand(CommandId));
       }},
      {"TCommandTable::AddCommands", "the window has one of the commands already",
       ERROR_ALREADY_EXISTS,
       [](Windows& windows, Caller& probe) {
         Context context;
         // Takes the table's one command beforehand, so that a table that is valid in itself
         // clashes with the window.
         windows.object->AddCommand(CommandId, &Handled);
         probe([&] { return !Table(GoodRows).AddCommands(*windows.object, context); });
         windows.object->RemoveCommand(CommandId);
       }},
      {"TCommandTable::NewDropDown", "no drop-down has that caption", ERROR_INVALID_PARAMETER,
       [](Windows& windows, Caller& probe) {
         TKeyTable keys;
         // GoodRows has the single caption "&File", so "&Edit" finds no match.
         probe([&] { return !Table(GoodRows).NewDropDown(windows.window, "&Edit", keys); });
       }},
  };
  return rows;
}

// Each row passes through set-up, the call, the window's end and then the comparison. The
// comparison comes last because some calls are made only during the window's end.
TEST(RefusalTest, EveryRefusalSetsItsDocumentedErrorAndWritesItsOneLine) {
  // Made once, before the loop, so every row's foreign window and Dispatcher are the same and
  // outlive the rows.
  OtherThread other;
  ASSERT_NE(nullptr, other.window);
  ASSERT_NE(nullptr, other.dispatcher);
  for (const Row& row : Rows()) {
    SCOPED_TRACE(std::string(row.operation) + ": " + row.reason);
    // A window of the test's own for each row, so that no row's set-up
    // lasts into the next.
    Windows windows;
    windows.other = &other;
    windows.object = new TSDIMainWindow(HWND_MESSAGE, UniqueTitle("refusals"));
    // Runs for every row but does nothing unless the row has filled atEnd.
    windows.object->OnDestroy = [](MessageRecord&) {
      if (atEnd) atEnd(*static_cast<TSDIMainWindow*>(observedEnding));
    };
    ASSERT_TRUE(windows.object->CreateAndShow());
    windows.window = windows.object->Handle;
    windows.edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, windows.window, nullptr,
                                   nullptr, nullptr);
    windows.loose = NewPopupMenu(windows.window);
    windows.bar = NewMainMenu(windows.window);
    windows.inBar = NewPopupMenu(windows.window);
    // This puts inBar in a menu, which the ShowAt and SetContextMenu rows need; loose is left out
    // on purpose.
    ASSERT_TRUE(windows.inBar->InsertInto(*windows.bar, -1, "&Bar"));

    Caller probe;
    // Cleared before the row's call, which may fill it, and again after the window's end, as the
    // stored function refers to this pass's probe.
    atEnd = nullptr;
    row.call(windows, probe);
    observedEnding = windows.object;
    // WM_DESTROY is sent before this returns, so a call stored in atEnd has been made and recorded
    // by the time the expectations are checked. The EDIT child goes with its parent.
    DestroyWindow(windows.window);
    observedEnding = nullptr;
    atEnd = nullptr;

    EXPECT_TRUE(probe.seen.refused);
    EXPECT_EQ(row.error, probe.seen.error);
    // The whole list is compared, so a missing line, a second one or a different ending fails. For
    // a null handler the one line is "MenuDemo: AddHandler refused: a null handler" and a line
    // break.
    EXPECT_EQ(std::vector<std::string>{std::string("MenuDemo: ") + row.operation +
                                       " refused: " + row.reason + "\n"},
              probe.seen.lines);
  }
}

}  // namespace
