// The binding of window objects against what else may happen to a live
// window: the layer's index of bound windows agrees with a plain scan at
// every step; creation messages that are not the object's own creation,
// sent or posted, from this thread or another, change nothing; foreign
// writes to the object slot and the property are never followed; ends that
// nest delete the object once; objects no delete may reach are refused.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TSubClass.h>

#include "DebugOutput.h"
#include "WindowObjectFixture.h"

using namespace MenuDemo;

namespace {

using WindowBindingTest = WindowObjectTest;

// A small deterministic generator: the same steps on every run.
class Steps {
 public:
  explicit Steps(std::uint32_t seed) : state_(seed) {}
  std::uint32_t Below(std::uint32_t bound) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % bound;
  }

 private:
  std::uint32_t state_;
};

struct Binding {
  HWND window;
  TAPIWindow* object;
};

struct Scan {
  const std::vector<Binding>* bound;
  int strays = 0;  // windows of this thread bound to an object the test did not bind
};

BOOL CALLBACK ScanWindow(HWND window, LPARAM context) {
  auto* scan = reinterpret_cast<Scan*>(context);
  TAPIWindow* expected = nullptr;
  for (const Binding& binding : *scan->bound)
    if (binding.window == window) expected = binding.object;
  if (BoundObject(window) != expected) ++scan->strays;
  return TRUE;
}

// The index against the test's own list: every bound window answers its
// object, every ended one none, no other window of this thread has one,
// and the count is the list's.
void ExpectIndexAgrees(const std::vector<Binding>& bound, const std::vector<HWND>& unbound,
                       std::int32_t baseline) {
  for (const Binding& binding : bound) {
    EXPECT_EQ(binding.object, BoundObject(binding.window));
    EXPECT_EQ(binding.window, binding.object->Handle);
    EXPECT_EQ(static_cast<HANDLE>(binding.object), GetPropA(binding.window, ObjectProperty));
  }
  for (HWND window : unbound) EXPECT_EQ(nullptr, BoundObject(window));
  Scan scan{&bound};
  EnumThreadWindows(GetCurrentThreadId(), ScanWindow, reinterpret_cast<LPARAM>(&scan));
  EXPECT_EQ(0, scan.strays);
  EXPECT_EQ(baseline + static_cast<std::int32_t>(bound.size()), BoundWindowCount());
}

// Windows bound and ended in a mixed order, by each way an end comes: the
// window destroyed, the owner deleting the object, WM_DESTROY alone. The
// index grows past its first sizes and shrinks back.
TEST_F(WindowBindingTest, IndexAgreesWithAScanAfterEveryBindAndEnd) {
  Steps steps(0x5EEDu);
  const std::int32_t baseline = BoundWindowCount();
  std::vector<Binding> bound;
  std::vector<HWND> unbound;  // windows that live on without an object
  int ended = 0;
  constexpr int StepCount = 240;
  constexpr std::uint32_t MostWindows = 40;
  for (int step = 0; step < StepCount; ++step) {
    const bool create = bound.empty() || (bound.size() < MostWindows && steps.Below(3) != 0) ||
                        step < static_cast<int>(MostWindows);
    if (create) {
      const WindowClassRow& row = AllWindowClasses[steps.Below(4)];
      TAPIWindow* object = row.make(UniqueTitle(row.name));
      const HWND window = Show(object);
      ASSERT_NE(nullptr, window);
      bound.push_back({window, object});
    } else {
      const std::size_t at = steps.Below(static_cast<std::uint32_t>(bound.size()));
      const Binding binding = bound[at];
      bound.erase(bound.begin() + static_cast<std::ptrdiff_t>(at));
      switch (steps.Below(3)) {
        case 0:
          EXPECT_TRUE(DestroyWindow(binding.window));
          break;
        case 1:
          delete binding.object;
          unbound.push_back(binding.window);
          break;
        default:
          SendMessageA(binding.window, WM_DESTROY, 0, 0);
          unbound.push_back(binding.window);
          break;
      }
      ++ended;
    }
    SCOPED_TRACE(::testing::Message() << "step " << step);
    ExpectIndexAgrees(bound, unbound, baseline);
    ASSERT_EQ(ended, observed.destructions);
    if (HasFailure()) return;
  }
  for (const Binding& binding : bound) DestroyWindow(binding.window);
  ended += static_cast<int>(bound.size());
  bound.clear();
  ExpectIndexAgrees(bound, unbound, baseline);
  EXPECT_EQ(ended, observed.destructions);
}

void CountCreate(MessageRecord& message) {
  journal.Add("OnCreate", message.Msg);
}
void CountCommand(MessageRecord& message) {
  journal.Add("OnCommand", message.Msg);
}

enum class Delivery { Sent, SentFromAnotherThread, Posted };

// A creation message that is not the window's own creation: any process
// may send or post one to a top-level window, with any parameter.
TEST_F(WindowBindingTest, ForgedCreationMessagesToALiveWindowChangeNothing) {
  const struct {
    const char* name;
    UINT message;
    Delivery delivery;
    bool namesOther;  // the creation record names another, unbound object
  } rows[] = {
      {"WM_NCCREATE sent, parameter 0x1234", WM_NCCREATE, Delivery::Sent, false},
      {"WM_NCCREATE sent, parameter another object", WM_NCCREATE, Delivery::Sent, true},
      {"WM_NCCREATE sent from another thread", WM_NCCREATE, Delivery::SentFromAnotherThread, false},
      {"WM_NCCREATE posted, lParam 0x1234", WM_NCCREATE, Delivery::Posted, false},
      {"WM_CREATE sent", WM_CREATE, Delivery::Sent, false},
      {"WM_CREATE sent from another thread", WM_CREATE, Delivery::SentFromAnotherThread, false},
      {"WM_CREATE posted, lParam 0x1234", WM_CREATE, Delivery::Posted, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    const std::string title = UniqueTitle();
    auto* object = new Recorded<TSDIMainWindow>(title);
    object->OnCreate = CountCreate;
    object->OnCommand = CountCommand;
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    auto* other = new TAPIWindow2(nullptr, "WO.other");

    CREATESTRUCTA record{};
    record.lpCreateParams = row.namesOther ? static_cast<LPVOID>(other)
                                           : reinterpret_cast<LPVOID>(std::uintptr_t{0x1234});
    record.hInstance = GetModuleHandleA(nullptr);
    record.lpszClass = title.c_str();
    record.lpszName = "forged";
    record.style = WS_OVERLAPPEDWINDOW;
    record.cx = 100;
    record.cy = 100;
    const auto lParam =
        row.delivery == Delivery::Posted ? LPARAM{0x1234} : reinterpret_cast<LPARAM>(&record);
    for (int time = 0; time < 3; ++time) {
      switch (row.delivery) {
        case Delivery::Sent:
          SendMessageA(window, row.message, 0, lParam);
          break;
        case Delivery::SentFromAnotherThread: {
          bool answered = false;
          std::atomic<bool> done{false};
          std::thread sender([&] {
            DWORD_PTR answer = 0;
            answered = SendMessageTimeoutA(window, row.message, 0, lParam, SMTO_NORMAL, 10000,
                                           &answer) != 0;
            done = true;
          });
          // The sent message is handled while this thread waits for input.
          while (!done) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            PumpMessages();
          }
          sender.join();
          EXPECT_TRUE(answered);
          break;
        }
        case Delivery::Posted:
          // The platform refuses to post these numbers; a message loop
          // would still dispatch one that some other way came to the queue.
          if (PostMessageA(window, row.message, 0, lParam)) {
            PumpMessages();
          } else {
            MSG queued{window, row.message, 0, lParam, 0, {0, 0}};
            DispatchMessageA(&queued);
          }
          break;
      }
    }

    EXPECT_EQ(object, BoundObject(window));
    EXPECT_EQ(window, object->Handle);
    EXPECT_EQ(static_cast<HANDLE>(object), GetPropA(window, ObjectProperty));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(object), GetWindowLongPtrA(window, ObjectSlot));
    EXPECT_EQ(title, CaptionOf(window));
    EXPECT_EQ(nullptr, other->Handle);
    EXPECT_EQ(1, journal.Count("OnCreate", WM_CREATE)) << "OnCreate ran only at the creation";
    // Still the same object answering.
    SendMessageA(window, WM_COMMAND, 0, 0);
    EXPECT_EQ(1, journal.Count("OnCommand", WM_COMMAND));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(1, observed.destructions);
    delete other;
  }
}

void NoWindowBytes(WNDCLASSA& record) {
  record.cbWndExtra = 0;
}

// Any process may write a top-level window's extra bytes, and this one its
// properties: what the slot or "OBJECT" then holds is never followed. The
// window's own object answers every message, sent and posted, and is the
// one its end deletes.
TEST_F(WindowBindingTest, ForeignSlotAndPropertyWritesAreNeverFollowed) {
  const struct {
    const char* name;
    bool slot;         // the slot is written, else the property
    bool namesOther;   // the value written names another live object, else 0x1234
    bool withoutSlot;  // the window's class has no slot
  } rows[] = {
      {"slot written with 0x1234", true, false, false},
      {"slot written with another object", true, true, false},
      {"property written with 0x1234, window without the slot", false, false, true},
      {"property written with another object, window without the slot", false, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    auto* object = new Recorded<TSDIMainWindow>(UniqueTitle());
    object->OnCommand = CountCommand;
    if (row.withoutSlot) object->OnClassRecord = NoWindowBytes;
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    auto* other = new TAPIWindow2(nullptr, "WO.other");
    const LONG_PTR value =
        row.namesOther ? reinterpret_cast<LONG_PTR>(other) : static_cast<LONG_PTR>(0x1234);
    if (row.slot) {
      SetWindowLongPtrA(window, ObjectSlot, value);
      ASSERT_EQ(value, GetWindowLongPtrA(window, ObjectSlot));
    } else {
      ASSERT_TRUE(SetPropA(window, ObjectProperty, reinterpret_cast<HANDLE>(value)));
    }

    SendMessageA(window, WM_COMMAND, 0, 0);
    ASSERT_TRUE(PostMessageA(window, WM_COMMAND, 0, 0));
    PumpMessages();
    EXPECT_EQ(2, journal.Count("OnCommand", WM_COMMAND));
    EXPECT_EQ(object, BoundObject(window));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(1, observed.destructions);
    EXPECT_EQ(nullptr, other->Handle);
    // Never taken for the window's object: deleting it now is its first.
    delete other;
  }
}

void DestroyAgain(MessageRecord& message) {
  journal.Add("OnDestroy", message.Msg);
  DestroyWindow(observed.current->Handle);
}
void SendDestroyAgain(MessageRecord& message) {
  journal.Add("OnDestroy", message.Msg);
  SendMessageA(observed.current->Handle, WM_DESTROY, 0, 0);
}
void DestroyAtNcDestroy(MessageRecord& message) {
  journal.Add("handler", message.Msg);
  DestroyWindow(observed.current->Handle);
}

// An end nested in the object's own: whatever nests, the object gets one
// OnDestroy and is deleted once. The checking allocator ends the process
// at a second delete.
TEST_F(WindowBindingTest, NestedEndDeletesTheObjectOnce) {
  const struct {
    const char* name;
    MessageCallback onDestroy;
    UINT handlerMessage;  // 0: none
    std::vector<JournalRow> rows;
  } cases[] = {
      {"OnDestroy destroys the window again",
       DestroyAgain,
       0,
       {{"OnDestroy", WM_DESTROY}, {"object", Destroyed}}},
      {"OnDestroy sends WM_DESTROY to the window",
       SendDestroyAgain,
       0,
       {{"OnDestroy", WM_DESTROY}, {"object", Destroyed}}},
      {"a handler destroys the window at WM_NCDESTROY",
       nullptr,
       WM_NCDESTROY,
       {{"object", Destroyed}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    const std::int32_t boundBefore = BoundWindowCount();
    auto* object = new Recorded<TSDIMainWindow>(UniqueTitle());
    object->OnDestroy = row.onDestroy;
    if (row.handlerMessage) {
      ASSERT_TRUE(object->AddHandler(row.handlerMessage, DestroyAtNcDestroy));
    }
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window);

    DestroyWindow(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(journal.Matches(row.rows));
    EXPECT_EQ(1, observed.destructions);
    EXPECT_EQ(nullptr, BoundObject(window));
    EXPECT_EQ(boundBefore, BoundWindowCount());
  }
}

// A window class with no extra bytes (OnClassRecord), whose class is made
// to claim the object slot once a window of it exists, before its
// WM_NCCREATE: the window, made from the record as it was, lacks the slot
// that the layer then finds and writes. The thread's creation hook does
// that for the window whose creation parameter is the object under test.
HWND slotlessWindow = nullptr;
bool slotClaimedNotThere = false;  // the class says it has the slot, the window has none

LRESULT CALLBACK ClaimSlotAtCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND &&
      reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->lpCreateParams == observed.current) {
    const auto window = reinterpret_cast<HWND>(wParam);
    slotlessWindow = window;
    SetClassLongPtrA(window, GCL_CBWNDEXTRA, ObjectSlotBytes);
    SetLastError(ERROR_SUCCESS);
    slotClaimedNotThere = HasObjectSlot(window) && GetWindowLongPtrA(window, ObjectSlot) == 0 &&
                          GetLastError() == ERROR_INVALID_INDEX;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Whether the window got WM_CREATE at all, object or none.
bool slotlessWindowCreated = false;

LRESULT CALLBACK SeeCreate(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->hwnd == slotlessWindow && sent->message == WM_CREATE) {
    slotlessWindowCreated = true;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Where the object cannot be stored in its window at WM_NCCREATE, the
// creation fails right there: no later message could find the object.
TEST_F(WindowBindingTest, AnObjectThatCannotBeStoredFailsTheCreationAtWmNcCreate) {
  for (const WindowClassRow& row : AllWindowClasses) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    slotlessWindow = nullptr;
    slotClaimedNotThere = false;
    slotlessWindowCreated = false;
    const std::int32_t boundBefore = BoundWindowCount();
    TAPIWindow* object = row.make(UniqueTitle(row.name));
    object->OnClassRecord = [](WNDCLASSA& record) { record.cbWndExtra = 0; };
    object->OnCreate = CountCreate;
    observed.current = object;
    const HHOOK hook =
        SetWindowsHookExA(WH_CBT, ClaimSlotAtCreation, nullptr, GetCurrentThreadId());
    const HHOOK seen = SetWindowsHookExA(WH_CALLWNDPROC, SeeCreate, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    ASSERT_NE(nullptr, seen);
    EXPECT_FALSE(object->CreateAndShow());
    UnhookWindowsHookEx(hook);
    UnhookWindowsHookEx(seen);
    // CreateWindowExA failed at WM_NCCREATE: WM_CREATE never came.
    EXPECT_FALSE(slotlessWindowCreated);
    // The window was begun, and its slot could not be written.
    ASSERT_NE(nullptr, slotlessWindow);
    ASSERT_TRUE(slotClaimedNotThere);
    EXPECT_FALSE(IsWindow(slotlessWindow));
    EXPECT_TRUE(observed.messages.empty())
        << observed.messages.size() << " messages, the first "
        << (observed.messages.empty() ? 0 : observed.messages[0]);
    EXPECT_TRUE(journal.Empty());
    EXPECT_EQ(nullptr, object->Handle);
    EXPECT_EQ(boundBefore, BoundWindowCount());
    EXPECT_EQ(0, observed.destructions);
    delete object;  // still the caller's
    EXPECT_EQ(1, observed.destructions);
  }
}

// Window objects and subclass objects are deleted by the layer at their
// window's end, so only heap objects are taken: one on the stack or in
// static storage is refused, and stays as it was.
TEST_F(WindowBindingTest, ObjectsOnTheStackOrInStaticStorageAreRefused) {
  const struct {
    const char* name;
    TAPIWindow* (*make)(const std::string& title);
  } windowRows[] = {
      {"window object on the stack", nullptr},
      {"window object in static storage",
       [](const std::string&) -> TAPIWindow* {
         static TAPIWindow2 inStatic(nullptr, "WO.static window object");
         return &inStatic;
       }},
  };
  for (const auto& row : windowRows) {
    SCOPED_TRACE(row.name);
    const std::string title = UniqueTitle();
    TSDIMainWindow onStack(nullptr, title);
    TAPIWindow* object = row.make ? row.make(title) : &onStack;
    const std::string className = object->Title.c_str();
    const std::int32_t boundBefore = BoundWindowCount();
    SetLastError(ERROR_SUCCESS);
    const bool shown = object->CreateAndShow();
    EXPECT_FALSE(shown);
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_ADDRESS), GetLastError());
    EXPECT_EQ(nullptr, object->Handle);
    EXPECT_EQ(nullptr, FindWindowA(className.c_str(), nullptr));
    EXPECT_EQ(boundBefore, BoundWindowCount());
    if (shown) {
      // Its end must not reach the object: the window is taken from it.
      SetWindowLongPtrA(object->Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA));
      DestroyWindow(object->Handle);
    }
  }

  // The same object on the heap is taken.
  auto* onHeap = new Recorded<TSDIMainWindow>(UniqueTitle());
  ASSERT_NE(nullptr, Show(onHeap));

  const HWND window = CreatePlainWindow();
  ASSERT_NE(nullptr, window);
  Keep(window);
  const LONG_PTR procedure = GetWindowLongPtrA(window, GWLP_WNDPROC);
  {
    TSubClass onStack(window);
    EXPECT_EQ(procedure, GetWindowLongPtrA(window, GWLP_WNDPROC)) << "the window is not hooked";
    EXPECT_TRUE(!Dispatcher || Dispatcher->Objects->IndexOf(
                                   reinterpret_cast<TIntegerList::Element>(&onStack)) == -1);
  }
  auto* subclass = new TSubClass(window);
  EXPECT_NE(procedure, GetWindowLongPtrA(window, GWLP_WNDPROC)) << "a heap object hooks";
  ASSERT_NE(nullptr, Dispatcher);
  EXPECT_NE(-1, Dispatcher->Objects->IndexOf(reinterpret_cast<TIntegerList::Element>(subclass)));
  EXPECT_TRUE(DestroyWindow(window));
}

// A window object or subclass object inside another object made with new:
// the window's end would delete a pointer into the middle of that object.
struct WindowHolder {
  int before = 0;
  TSDIMainWindow window;
  explicit WindowHolder(const std::string& title) : window(nullptr, title) {}
};
struct SubclassHolder {
  int before = 0;
  TSubClass subclass;
  explicit SubclassHolder(HWND window) : subclass(window) {}
};
// A derived class that allocates its objects its own way.
class OwnAllocation : public TSDIMainWindow {
 public:
  explicit OwnAllocation(const std::string& title) : TSDIMainWindow(nullptr, title) {}
  static void* operator new(std::size_t size) { return HeapAlloc(GetProcessHeap(), 0, size); }
  static void operator delete(void* block) { HeapFree(GetProcessHeap(), 0, block); }
};
// Blocks are marked by the layer's allocation, not by where they are:
// storage of the global operator new is no more the layer's than a member.
struct WindowInRawStorage {
  void* storage = ::operator new(sizeof(TSDIMainWindow));
  TSDIMainWindow* window = nullptr;
  explicit WindowInRawStorage(const std::string& title)
      : window(::new (storage) TSDIMainWindow(nullptr, title)) {}
  ~WindowInRawStorage() {
    window->~TSDIMainWindow();
    ::operator delete(storage);
  }
};

bool SaysRule(const std::vector<std::string>& lines, const char* rule) {
  return lines.size() == 1 && lines[0].find(rule) != std::string::npos &&
         lines[0].find("MenuDemo: ") == 0;
}

// Each refusal is a false CreateAndShow (or an unregistered subclass
// object) with the documented last error, nothing made, and one line on the
// debug output naming the rule; the same call on a proper object is taken.
TEST_F(WindowBindingTest, ObjectsNotMadeByNewOfTheirOwnClassAreRefusedAndSayWhy) {
  DebugOutput output;
  {
    const std::string title = UniqueTitle("member");
    auto* holder = new WindowHolder(title);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(holder->window.CreateAndShow());
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_ADDRESS), GetLastError());
    EXPECT_TRUE(SaysRule(output.Take(),
                         "CreateAndShow refused: the object is made with new of its own class"));
    EXPECT_EQ(nullptr, holder->window.Handle);
    EXPECT_EQ(nullptr, FindWindowA(nullptr, title.c_str()));
    // Still whole: the holder deletes it with itself.
    delete holder;
  }
  {
    const std::string title = UniqueTitle("own operator new");
    auto* object = new OwnAllocation(title);
    EXPECT_FALSE(object->CreateAndShow());
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_ADDRESS), GetLastError());
    EXPECT_TRUE(SaysRule(output.Take(),
                         "CreateAndShow refused: the object is made with new of its own class"));
    EXPECT_EQ(nullptr, FindWindowA(nullptr, title.c_str()));
    delete object;
  }
  {
    const std::string title = UniqueTitle("raw storage");
    WindowInRawStorage placed(title);
    EXPECT_FALSE(placed.window->CreateAndShow());
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_ADDRESS), GetLastError());
    EXPECT_TRUE(SaysRule(output.Take(),
                         "CreateAndShow refused: the object is made with new of its own class"));
    EXPECT_EQ(nullptr, FindWindowA(nullptr, title.c_str()));
  }
  {
    TSDIMainWindow onStack(nullptr, UniqueTitle("stack"));
    EXPECT_FALSE(onStack.CreateAndShow());
    EXPECT_TRUE(SaysRule(output.Take(),
                         "CreateAndShow refused: the object is made with new of its own class"));
  }

  const HWND window = CreatePlainWindow();
  ASSERT_NE(nullptr, window);
  Keep(window);
  const LONG_PTR procedure = GetWindowLongPtrA(window, GWLP_WNDPROC);
  {
    SetLastError(ERROR_SUCCESS);
    auto* holder = new SubclassHolder(window);
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_ADDRESS), GetLastError());
    EXPECT_TRUE(
        SaysRule(output.Take(), "TSubClass refused: the object is made with new of its own class"));
    EXPECT_EQ(procedure, GetWindowLongPtrA(window, GWLP_WNDPROC)) << "the window is not hooked";
    EXPECT_TRUE(!Dispatcher || Dispatcher->Objects->IndexOf(reinterpret_cast<TIntegerList::Element>(
                                   &holder->subclass)) == -1);
    delete holder;
  }

  // A bound object shown again, and two refused handlers.
  auto* object = new Recorded<TSDIMainWindow>(UniqueTitle("heap"));
  ASSERT_NE(nullptr, Show(object));
  EXPECT_TRUE(output.Take().empty()) << "a proper object says nothing";
  EXPECT_FALSE(object->CreateAndShow());
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  EXPECT_TRUE(SaysRule(output.Take(), "bound or being created already"));
  EXPECT_FALSE(object->AddHandler(WM_SIZE, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_TRUE(SaysRule(output.Take(), "a null handler"));
  EXPECT_FALSE(object->AddHandler(WM_COMMAND, [](MessageRecord&) {}));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_TRUE(SaysRule(output.Take(), "answers itself"));

  // A class name that names another procedure's class.
  auto* named = new Recorded<TSDIMainWindow>(UniqueTitle("class"));
  named->OnClassRecord = [](WNDCLASSA& record) { record.lpszClassName = "Button"; };
  EXPECT_FALSE(named->CreateAndShow());
  EXPECT_EQ(static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS), GetLastError());
  EXPECT_TRUE(SaysRule(output.Take(), "names a class of another window procedure"));
  delete named;

  auto* subclass = new TSubClass(window);
  EXPECT_TRUE(output.Take().empty());
  EXPECT_NE(procedure, GetWindowLongPtrA(window, GWLP_WNDPROC)) << "a proper object hooks";
  (void)subclass;
  EXPECT_TRUE(DestroyWindow(window));
}

}  // namespace
