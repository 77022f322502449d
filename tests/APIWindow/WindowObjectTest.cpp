// Window objects on real windows: the class and window they describe, the
// binding through "OBJECT" at WM_NCCREATE, and the object's lifetime, which
// from then on is the window's, including when creation fails or aborts.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <MenuDemo/MessageLoop.h>

#include "DebugOutput.h"
#include "ImportSlot.h"
#include "MemoryCanvas.h"
#include "TestWindows.h"
#include "WindowObjectFixture.h"

using namespace MenuDemo;

namespace {

void RecordHandleInOnCreate(MessageRecord& message) {
  observed.handleInOnCreate = observed.current->Handle;
  journal.Add(GetPropA(observed.current->Handle, ObjectProperty) == observed.current
                  ? "OnCreate bound"
                  : "OnCreate unbound",
              message.Msg);
}

void NoteOnDestroy(MessageRecord& message) {
  journal.Add(GetPropA(observed.current->Handle, ObjectProperty) == observed.current
                  ? "OnDestroy bound"
                  : "OnDestroy unbound",
              message.Msg);
  message.Result = 5;  // ignored: WM_DESTROY is always answered with 0
}

std::ptrdiff_t IndexOf(const std::vector<UINT>& messages, UINT message) {
  const auto found = std::find(messages.begin(), messages.end(), message);
  return found == messages.end() ? -1 : found - messages.begin();
}

// Every message sent to a window procedure of this thread, as the platform
// delivers it, before the procedure sees it.
class SentMessageLog {
 public:
  SentMessageLog() {
    entries_.clear();
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &Record, nullptr, GetCurrentThreadId());
  }
  ~SentMessageLog() { UnhookWindowsHookEx(hook_); }
  bool Installed() const { return hook_ != nullptr; }
  std::vector<UINT> For(HWND window) const {
    std::vector<UINT> messages;
    for (const auto& entry : entries_)
      if (entry.window == window) messages.push_back(entry.message);
    return messages;
  }
  // Whether "OBJECT" was already set when the window got the message first.
  static bool BoundAtFirst(HWND window, UINT message) {
    for (const auto& entry : entries_)
      if (entry.window == window && entry.message == message) return entry.bound;
    return false;
  }

 private:
  struct Entry {
    HWND window;
    UINT message;
    bool bound;
  };
  static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
      const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
      entries_.push_back(
          {sent->hwnd, sent->message, GetPropA(sent->hwnd, ObjectProperty) != nullptr});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline std::vector<Entry> entries_;
  HHOOK hook_ = nullptr;
};

TEST_F(WindowObjectTest, BindsThroughObjectPropertyAtNcCreate) {
  for (const WindowClassRow& row : AllWindowClasses) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    const std::string title = UniqueTitle(row.name);
    TAPIWindow* object = row.make(title);
    EXPECT_EQ(nullptr, object->Handle);
    object->OnCreate = RecordHandleInOnCreate;

    HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(window, FindWindowA(title.c_str(), title.c_str()));
    EXPECT_EQ(static_cast<HANDLE>(object), GetPropA(window, "OBJECT"));
    EXPECT_EQ(window, observed.handleInOnCreate);
    EXPECT_TRUE(observed.boundAtNcCreate);
    EXPECT_TRUE(journal.Matches({{"OnCreate bound", WM_CREATE}}));

    // WM_NCCREATE is the first message the object is handed, WM_CREATE
    // follows it.
    ASSERT_FALSE(observed.messages.empty());
    EXPECT_EQ(static_cast<UINT>(WM_NCCREATE), observed.messages.front());
    EXPECT_LT(IndexOf(observed.messages, WM_NCCREATE), IndexOf(observed.messages, WM_CREATE));
    DestroyWindow(window);
  }
}

// What the two lookups answer for one window, read from the platform at a
// message's arrival and at its return.
class BindingLog {
 public:
  struct Entry {
    UINT message;
    bool returning;
    HANDLE property;
    LONG_PTR slot;
  };

  BindingLog() {
    entries_.clear();
    window_ = nullptr;
    before_ = SetWindowsHookExA(WH_CALLWNDPROC, &Before, nullptr, GetCurrentThreadId());
    after_ = SetWindowsHookExA(WH_CALLWNDPROCRET, &After, nullptr, GetCurrentThreadId());
  }
  ~BindingLog() {
    UnhookWindowsHookEx(before_);
    UnhookWindowsHookEx(after_);
  }
  bool Installed() const { return before_ && after_; }
  // Until the window exists, every window of this class name is logged.
  void Follow(const std::string& className) { className_ = className; }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  static void Add(HWND window, UINT message, bool returning) {
    if (!window_) {
      char name[256] = {};
      GetClassNameA(window, name, sizeof name);
      if (className_ != name) return;
      window_ = window;
    }
    if (window != window_ || !IsWindow(window)) return;
    entries_.push_back({message, returning, GetPropA(window, ObjectProperty),
                        GetWindowLongPtrA(window, ObjectSlot)});
  }
  static LRESULT CALLBACK Before(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
      const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
      Add(sent->hwnd, sent->message, false);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static LRESULT CALLBACK After(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
      const auto* done = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
      Add(done->hwnd, done->message, true);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline std::vector<Entry> entries_;
  static inline std::string className_;
  static inline HWND window_ = nullptr;
  HHOOK before_ = nullptr;
  HHOOK after_ = nullptr;
};

// The slot and the property name the same object at every message of the
// window's life: nothing before WM_NCCREATE, the object from its return on,
// nothing again once WM_DESTROY has ended the object.
TEST_F(WindowObjectTest, SlotAndPropertyAgreeThroughTheWholeLife) {
  for (const WindowClassRow& row : AllWindowClasses) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    const std::string title = UniqueTitle(row.name);
    TAPIWindow* object = row.make(title);
    BindingLog log;
    ASSERT_TRUE(log.Installed());
    log.Follow(title);
    HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(static_cast<ULONG_PTR>(ObjectSlotBytes), GetClassLongPtrA(window, GCL_CBWNDEXTRA));
    EXPECT_EQ(object, BoundObject(window));
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("renamed"));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(1, observed.destructions);

    const auto& entries = log.Entries();
    ASSERT_FALSE(entries.empty());
    bool bound = false;
    bool ended = false;
    for (const BindingLog::Entry& entry : entries) {
      SCOPED_TRACE(::testing::Message() << "message 0x" << std::hex << entry.message
                                        << (entry.returning ? " returning" : " arriving"));
      EXPECT_EQ(reinterpret_cast<LONG_PTR>(entry.property), entry.slot);
      const bool named = entry.slot == reinterpret_cast<LONG_PTR>(object);
      EXPECT_TRUE(named || entry.slot == 0);
      if (named) {
        EXPECT_FALSE(ended) << "bound again after the object ended";
        bound = true;
      } else if (bound) {
        ended = true;
      }
      if (entry.message == WM_NCCREATE) {
        EXPECT_EQ(entry.returning, named);
      }
      if (entry.message == WM_DESTROY && entry.returning) {
        EXPECT_FALSE(named);
      }
    }
    EXPECT_TRUE(bound);
    EXPECT_TRUE(ended);
  }
}

void NoWindowBytes(WNDCLASSA& record) {
  record.cbWndExtra = 0;
}
void MoreWindowBytes(WNDCLASSA& record) {
  record.cbWndExtra = 3 * ObjectSlotBytes;
}

// A class other code registered first under the object's title.
void RegisterForeignClass(const std::string& title, int windowBytes) {
  WNDCLASSA record{};
  record.lpfnWndProc = &ObjectWndProc;
  record.cbWndExtra = windowBytes;
  record.hInstance = GetModuleHandleA(nullptr);
  record.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  record.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  record.lpszClassName = title.c_str();
  ASSERT_NE(0, RegisterClassA(&record));
}

// Where the window's class lacks the slot, the property alone publishes the
// binding, and the object still gets its messages and dies with its window.
// A class with more extra bytes than the slot keeps the slot first.
TEST_F(WindowObjectTest, WindowsWithoutTheSlotStillGetTheirObjectsMessages) {
  const struct {
    const char* name;
    void (*classRecord)(WNDCLASSA&);
    int foreignBytes;  // -1: the object registers its own class
    int expectedBytes;
  } cases[] = {
      {"OnClassRecord removes the extra bytes", NoWindowBytes, -1, 0},
      {"a class of the same name without extra bytes", nullptr, 0, 0},
      {"a class of the same name with half a slot", nullptr, 2, 2},
      {"OnClassRecord adds bytes after the slot", MoreWindowBytes, -1, 3 * ObjectSlotBytes},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    const std::string title = UniqueTitle();
    if (row.foreignBytes >= 0) RegisterForeignClass(title, row.foreignBytes);
    auto* object = new Recorded<TSDIMainWindow>(title);
    object->OnClassRecord = row.classRecord;
    object->BackColor = RGB(0x31, 0x62, 0x93);
    HWND window = Show(object);
    ASSERT_NE(nullptr, window);

    // Read from the class: the window really has the bytes the row says.
    const bool slot = row.expectedBytes >= ObjectSlotBytes;
    ASSERT_EQ(static_cast<ULONG_PTR>(row.expectedBytes), GetClassLongPtrA(window, GCL_CBWNDEXTRA));
    EXPECT_EQ(slot, HasObjectSlot(window));
    EXPECT_EQ(static_cast<HANDLE>(object), GetPropA(window, ObjectProperty));
    EXPECT_EQ(slot ? reinterpret_cast<LONG_PTR>(object) : 0, GetWindowLongPtrA(window, ObjectSlot));
    EXPECT_EQ(object, BoundObject(window));
    EXPECT_TRUE(observed.boundAtNcCreate);

    MemoryCanvas canvas(20, 20, RGB(1, 2, 3));
    ASSERT_TRUE(canvas.Valid());
    EXPECT_EQ(1, SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0));
    EXPECT_EQ(Hex(RGB(0x31, 0x62, 0x93)), Hex(canvas.Pixel(0, 0)));

    EXPECT_EQ(0, SendMessageA(window, WM_DESTROY, 0, 0));
    EXPECT_EQ(1, observed.destructions);
    EXPECT_EQ(nullptr, GetPropA(window, ObjectProperty));
    EXPECT_EQ(0, GetWindowLongPtrA(window, ObjectSlot));
    EXPECT_EQ(nullptr, BoundObject(window));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(1, observed.destructions);
    UnregisterClassA(title.c_str(), GetModuleHandleA(nullptr));
  }
}

// Created by hand from the object's own descriptions, a window whose
// creation parameter names the object does not bind it: only the object's
// own CreateAndShow binds, and the object stays its owner's.
TEST_F(WindowObjectTest, HandMadeCreationNamingTheObjectBindsNothing) {
  auto* object = new Recorded<TSDIMainWindow>(UniqueTitle());
  object->OnCreate = RecordHandleInOnCreate;
  observed.current = object;
  WNDCLASSA windowClass{};
  object->FillClassRecord(windowClass);
  ASSERT_NE(0, RegisterClassA(&windowClass));
  CreateParams params{};
  object->FillCreateParams(params);
  ASSERT_EQ(static_cast<LPVOID>(object), params.Param);
  const std::int32_t boundBefore = BoundWindowCount();
  HWND window = CreateWindowExA(params.ExStyle, params.ClassName, params.WindowName, params.Style,
                                params.X, params.Y, params.Width, params.Height, params.WndParent,
                                params.WndMenu, params.Instance, params.Param);
  ASSERT_NE(nullptr, window);
  Keep(window);
  EXPECT_EQ(nullptr, object->Handle);
  EXPECT_EQ(nullptr, GetPropA(window, ObjectProperty));
  EXPECT_EQ(0, GetWindowLongPtrA(window, ObjectSlot));
  EXPECT_EQ(nullptr, BoundObject(window));
  EXPECT_EQ(boundBefore, BoundWindowCount());
  EXPECT_TRUE(observed.messages.empty());
  EXPECT_TRUE(journal.Empty());
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(0, observed.destructions);
  delete object;
  EXPECT_EQ(1, observed.destructions);
}

TEST_F(WindowObjectTest, MinMaxInfoBeforeBindingNeverReachesTheObject) {
  SentMessageLog sent;
  ASSERT_TRUE(sent.Installed());
  auto* object = new Recorded<TAPIWindow>(UniqueTitle());
  HWND window = Show(object);
  ASSERT_NE(nullptr, window);

  // The platform did send WM_GETMINMAXINFO ahead of WM_NCCREATE, to a window
  // that had no object yet...
  const std::vector<UINT> delivered = sent.For(window);
  const std::ptrdiff_t minMax = IndexOf(delivered, WM_GETMINMAXINFO);
  ASSERT_NE(-1, minMax);
  EXPECT_LT(minMax, IndexOf(delivered, WM_NCCREATE));
  EXPECT_FALSE(SentMessageLog::BoundAtFirst(window, WM_GETMINMAXINFO));
  // ...and that first one was answered without the object.
  ASSERT_FALSE(observed.messages.empty());
  EXPECT_EQ(static_cast<UINT>(WM_NCCREATE), observed.messages.front());
}

// The class and the window are the ones the object describes, and the
// owner's adjustments run on the filled records before they are used.
TEST_F(WindowObjectTest, RegistersAndCreatesWhatTheObjectDescribes) {
  HWND owner = CreatePlainWindow(nullptr, "owner");
  ASSERT_NE(nullptr, owner);
  Keep(owner);
  const std::string title = UniqueTitle();
  auto* object = new Recorded<TAPIWindow>(title, owner);
  HWND window = Show(object);
  ASSERT_NE(nullptr, window);

  EXPECT_EQ(title, ClassNameOf(window));
  EXPECT_EQ(title, CaptionOf(window));
  EXPECT_EQ(static_cast<DWORD>(CS_HREDRAW | CS_VREDRAW), GetClassLongA(window, GCL_STYLE));
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(&ObjectWndProc), GetClassLongPtrA(window, GCLP_WNDPROC));
  EXPECT_EQ(static_cast<ULONG_PTR>(COLOR_WINDOW + 1), GetClassLongPtrA(window, GCLP_HBRBACKGROUND));
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(LoadCursorA(nullptr, IDC_ARROW)),
            GetClassLongPtrA(window, GCLP_HCURSOR));
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(LoadIconA(nullptr, IDI_APPLICATION)),
            GetClassLongPtrA(window, GCLP_HICON));
  EXPECT_EQ(0u, GetClassLongA(window, GCL_CBCLSEXTRA));
  EXPECT_EQ(static_cast<DWORD>(ObjectSlotBytes), GetClassLongA(window, GCL_CBWNDEXTRA));
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(GetModuleHandleA(nullptr)),
            GetClassLongPtrA(window, GCLP_HMODULE));
  EXPECT_EQ(0u, GetClassLongPtrA(window, GCLP_MENUNAME));

  const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  EXPECT_EQ(static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_VISIBLE),
            style & static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(owner, GetWindow(window, GW_OWNER));
  EXPECT_EQ(nullptr, GetMenu(window));
  ASSERT_EQ(96u, ScreenDpi()) << "the bounds below are those of a 96-DPI session";
  const RECT bounds = BoundsOf(window);
  EXPECT_EQ(200, bounds.left);
  EXPECT_EQ(100, bounds.top);
  EXPECT_EQ(300, bounds.right - bounds.left);
  EXPECT_EQ(200, bounds.bottom - bounds.top);
}

void WidenAndMove(CreateParams& params) {
  journal.Add(std::string("OnCreateParams saw ") + params.ClassName, Journal::Called);
  params.X = 250;
  params.Width = 420;
}

void RedBackgroundAndCross(WNDCLASSA& record) {
  journal.Add(std::string("OnClassRecord saw ") + record.lpszClassName, Journal::Called);
  record.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  record.hCursor = LoadCursorA(nullptr, IDC_CROSS);
}

TEST_F(WindowObjectTest, OwnerAdjustmentsApplyToTheFilledRecords) {
  const std::string title = UniqueTitle();
  auto* object = new Recorded<TAPIWindow>(title);
  object->OnClassRecord = RedBackgroundAndCross;
  object->OnCreateParams = WidenAndMove;
  HWND window = Show(object);
  ASSERT_NE(nullptr, window);

  EXPECT_TRUE(journal.Matches({{"OnClassRecord saw " + title, Journal::Called},
                               {"OnCreateParams saw " + title, Journal::Called}}));
  EXPECT_EQ(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1),
            GetClassLongPtrA(window, GCLP_HBRBACKGROUND));
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(LoadCursorA(nullptr, IDC_CROSS)),
            GetClassLongPtrA(window, GCLP_HCURSOR));
  const RECT bounds = BoundsOf(window);
  EXPECT_EQ(250, bounds.left);
  EXPECT_EQ(100, bounds.top);
  EXPECT_EQ(420, bounds.right - bounds.left);
}

TEST_F(WindowObjectTest, EmptyTitleGivesEmptyTextNotNull) {
  auto* object = new TAPIWindow(nullptr, "");
  WNDCLASSA windowClass{};
  object->FillClassRecord(windowClass);
  CreateParams params{};
  object->FillCreateParams(params);
  ASSERT_NE(nullptr, windowClass.lpszClassName);
  ASSERT_NE(nullptr, params.ClassName);
  ASSERT_NE(nullptr, params.WindowName);
  EXPECT_STREQ("", windowClass.lpszClassName);
  EXPECT_STREQ("", params.ClassName);
  EXPECT_STREQ("", params.WindowName);
  EXPECT_EQ(static_cast<LPVOID>(object), params.Param);
  delete object;
}

TEST_F(WindowObjectTest, WindowDestructionDestroysTheObjectAfterOnDestroy) {
  for (const WindowClassRow& row : AllWindowClasses) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    TAPIWindow* object = row.make(UniqueTitle(row.name));
    object->OnDestroy = NoteOnDestroy;
    HWND window = Show(object);
    ASSERT_NE(nullptr, window);

    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(journal.Matches({{"OnDestroy bound", WM_DESTROY}, {"object", Destroyed}}));
    EXPECT_EQ(1, observed.destructions);
  }
}

// The messages this executable hands DefWindowProcA while counting.
std::vector<UINT> defaultHandled;
const ImportPatch* defaultPatch = nullptr;

LRESULT WINAPI RecordingDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  defaultHandled.push_back(message);
  return defaultPatch->Real<decltype(&RecordingDefWindowProc)>()(window, message, wParam, lParam);
}

// WM_DESTROY is answered with 0 and ends the object whatever OnDestroy does;
// the window then carries on without an object, with the class background
// and default handling, and its later destruction destroys nothing more.
// WM_DESTROY never reaches DefWindowProcA, bound or not; WM_NCDESTROY does.
TEST_F(WindowObjectTest, ObjectGoneWindowStaysWithDefaultHandling) {
  ImportPatch patch("user32.dll", "DefWindowProcA",
                    reinterpret_cast<void*>(&RecordingDefWindowProc));
  defaultPatch = &patch;
  ASSERT_TRUE(patch.Installed());
  const struct {
    const char* name;
    MessageCallback onDestroy;
  } cases[] = {
      {"WM_DESTROY without OnDestroy", nullptr},
      {"WM_DESTROY with an OnDestroy that stores 5", NoteOnDestroy},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    defaultHandled.clear();
    auto* object = new Recorded<TSDIMainWindow>(UniqueTitle());
    object->OnDestroy = row.onDestroy;
    object->BackColor = RGB(0x21, 0x43, 0x65);
    HWND window = Show(object);
    ASSERT_NE(nullptr, window);

    EXPECT_EQ(0, SendMessageA(window, WM_DESTROY, 0, 0));
    EXPECT_EQ(1, observed.destructions);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(nullptr, GetPropA(window, ObjectProperty));
    EXPECT_EQ(0, GetWindowLongPtrA(window, ObjectSlot));
    EXPECT_EQ(nullptr, BoundObject(window));

    // No object: WM_DESTROY is still answered with 0 and nothing is
    // destroyed twice.
    EXPECT_EQ(0, SendMessageA(window, WM_DESTROY, 0, 0));
    EXPECT_EQ(1, observed.destructions);

    const RECT client = ClientOf(window);
    MemoryCanvas canvas(client.right + 4, client.bottom + 4, RGB(1, 2, 3));
    ASSERT_TRUE(canvas.Valid());
    EXPECT_NE(0, SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0));
    EXPECT_EQ(Hex(GetSysColor(COLOR_WINDOW)), Hex(canvas.Pixel(0, 0)));

    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(1, observed.destructions);
    const auto handled = [](UINT message) {
      return std::count(defaultHandled.begin(), defaultHandled.end(), message);
    };
    EXPECT_EQ(0, handled(WM_DESTROY));
    EXPECT_EQ(1, handled(WM_NCDESTROY));
  }
}

constexpr int OrphanQuitCode = 7;

void NoteOnDestroyAndQuit(MessageRecord& message) {
  NoteOnDestroy(message);
  PostQuitMessage(OrphanQuitCode);
}

void DeleteItself(MessageRecord& message) {
  (void)message;
  delete observed.current;
}

// Deleting a bound object while its window lives breaks the contract; the
// program is not left with a window that answers for no one: the debug
// output says so, OnDestroy runs (where a program ends its loop) and the
// window ends as a closed one does.
TEST_F(WindowObjectTest, ObjectDeletedWhileItsWindowLivesClosesTheWindowAfterOnDestroy) {
  DebugOutput output;
  const struct {
    const char* name;
    bool inOwnCommand;
  } rows[] = {{"deleted by its owner", false}, {"deleted inside its own OnCommand", true}};
  for (const auto& row : rows) {
    for (const WindowClassRow& windowClass : AllWindowClasses) {
      SCOPED_TRACE(std::string(row.name) + ", " + windowClass.name);
      ClearRecords();
      output.Take();
      TAPIWindow* object = windowClass.make(UniqueTitle(windowClass.name));
      object->OnDestroy = NoteOnDestroyAndQuit;
      object->OnCommand = DeleteItself;
      HWND window = Show(object);
      ASSERT_NE(nullptr, window);

      if (row.inOwnCommand) {
        SendMessageA(window, WM_COMMAND, 1, 0);
      } else {
        delete object;
      }
      EXPECT_EQ(1, observed.destructions);
      // The recording part of the object is gone by the time its window
      // layer hears of the deletion; OnDestroy still finds it bound.
      EXPECT_TRUE(journal.Matches({{"object", Destroyed}, {"OnDestroy bound", WM_DESTROY}}));
      EXPECT_FALSE(IsWindow(window));
      EXPECT_EQ(nullptr, BoundObject(window));
      const std::vector<std::string> debugLines = output.Take();
      std::string lines;
      for (const std::string& line : debugLines) lines += line;
      EXPECT_EQ(1, std::count_if(debugLines.begin(), debugLines.end(),
                                 [](const std::string& line) {
                                   return line.find("window object was deleted") !=
                                          std::string::npos;
                                 }))
          << lines;
      // The loop ends with the program's own code.
      MSG quit;
      ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
      EXPECT_EQ(OrphanQuitCode, RunMessageLoop());
    }
  }
}

TEST_F(WindowObjectTest, SameTitleTwiceSharesTheFirstClass) {
  const std::string title = UniqueTitle();
  auto* first = new Recorded<TSDIMainWindow>(title);
  first->BackColor = RGB(200, 10, 10);
  HWND firstWindow = Show(first);
  ASSERT_NE(nullptr, firstWindow);

  auto* second = new Recorded<TSDIMainWindow>(title);
  second->BackColor = RGB(10, 10, 200);
  second->OnClassRecord = RedBackgroundAndCross;
  HWND secondWindow = Show(second);
  ASSERT_NE(nullptr, secondWindow);

  EXPECT_NE(firstWindow, secondWindow);
  EXPECT_EQ(GetClassWord(firstWindow, GCW_ATOM), GetClassWord(secondWindow, GCW_ATOM));
  // The second description was refused: its background and cursor are not
  // the class's.
  EXPECT_EQ(static_cast<ULONG_PTR>(COLOR_WINDOW + 1),
            GetClassLongPtrA(secondWindow, GCLP_HBRBACKGROUND));
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(LoadCursorA(nullptr, IDC_ARROW)),
            GetClassLongPtrA(secondWindow, GCLP_HCURSOR));
  EXPECT_EQ(static_cast<HANDLE>(first), GetPropA(firstWindow, ObjectProperty));
  EXPECT_EQ(static_cast<HANDLE>(second), GetPropA(secondWindow, ObjectProperty));

  // Each window still reaches its own object.
  const struct {
    HWND window;
    COLORREF colour;
  } windows[] = {{firstWindow, RGB(200, 10, 10)}, {secondWindow, RGB(10, 10, 200)}};
  for (const auto& entry : windows) {
    MemoryCanvas canvas(20, 20, RGB(1, 2, 3));
    ASSERT_TRUE(canvas.Valid());
    EXPECT_EQ(1,
              SendMessageA(entry.window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0));
    EXPECT_EQ(Hex(entry.colour), Hex(canvas.Pixel(0, 0)));
  }

  // The second window still reaches its own object with the first gone.
  EXPECT_TRUE(DestroyWindow(firstWindow));
  EXPECT_EQ(1, observed.destructions);
  EXPECT_EQ(static_cast<HANDLE>(second), GetPropA(secondWindow, ObjectProperty));
  MemoryCanvas canvas(20, 20, RGB(1, 2, 3));
  ASSERT_TRUE(canvas.Valid());
  EXPECT_EQ(1, SendMessageA(secondWindow, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0));
  EXPECT_EQ(Hex(RGB(10, 10, 200)), Hex(canvas.Pixel(0, 0)));
  EXPECT_TRUE(DestroyWindow(secondWindow));
  EXPECT_EQ(2, observed.destructions);
}

// Other code may create a window of an object's class without an object.
TEST_F(WindowObjectTest, NullCreationParameterBindsNothing) {
  const std::string title = UniqueTitle();
  auto* object = new Recorded<TAPIWindow>(title);
  HWND window = Show(object);
  ASSERT_NE(nullptr, window);

  HWND stray = CreateWindowExA(0, title.c_str(), "stray", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                               200, 150, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, stray);
  Keep(stray);
  EXPECT_EQ(nullptr, GetPropA(stray, ObjectProperty));
  EXPECT_EQ("stray", CaptionOf(stray));
  EXPECT_EQ(window, object->Handle);

  MemoryCanvas canvas(20, 20, RGB(1, 2, 3));
  ASSERT_TRUE(canvas.Valid());
  SendMessageA(stray, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
  EXPECT_EQ(Hex(GetSysColor(COLOR_WINDOW)), Hex(canvas.Pixel(0, 0)));
  // The messages an object answers find none and go to the default
  // procedure, which leaves the window unbound.
  SendMessageA(stray, WM_SETCURSOR, reinterpret_cast<WPARAM>(stray),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(0, SendMessageA(stray, WM_COMMAND, MAKEWPARAM(201, 0), 0));
  EXPECT_EQ(nullptr, GetPropA(stray, ObjectProperty));

  EXPECT_TRUE(DestroyWindow(stray));
  EXPECT_EQ(0, observed.destructions);
  EXPECT_EQ(static_cast<HANDLE>(object), GetPropA(window, ObjectProperty));
}

void AbortCreation(MessageRecord& message) {
  journal.Add("OnCreate", message.Msg);
  message.Result = -1;
}

void NoteCreate(MessageRecord& message) {
  journal.Add("OnCreate", message.Msg);
}
void NoteDestroy(MessageRecord& message) {
  journal.Add("OnDestroy", message.Msg);
}
// A handler-table entry that ends the window inside CreateWindowExA, after
// WM_CREATE: CreateWindowExA may then still return the dead window's handle.
void DestroyTheWindow(MessageRecord& message) {
  journal.Add("handler", message.Msg);
  DestroyWindow(observed.current->Handle);
}

TEST_F(WindowObjectTest, CreateAndShowOnABoundObjectIsRefused) {
  const std::string title = UniqueTitle();
  auto* object = new Recorded<TSDIMainWindow>(title);
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);

  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(object->CreateAndShow());
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());

  // No second window of the class, and the object still names the first.
  int windows = 0;
  for (HWND found = FindWindowExA(nullptr, nullptr, title.c_str(), nullptr); found;
       found = FindWindowExA(nullptr, found, title.c_str(), nullptr)) {
    ++windows;
  }
  EXPECT_EQ(1, windows);
  EXPECT_EQ(window, object->Handle);
  EXPECT_EQ(static_cast<HANDLE>(object), GetPropA(window, ObjectProperty));
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(1, observed.destructions);
}

void InvalidParent(CreateParams& params) {
  params.WndParent = reinterpret_cast<HWND>(0x1234);
}
void UnknownClass(CreateParams& params) {
  params.ClassName = "WO.NoSuchClassAnywhere";
}
// A class whose windows CreateWindowExA makes, but never bound to an object;
// of this process alone, since FindWindowExA finds every process's windows.
const std::string& ForeignProcedureClassName() {
  static const std::string name =
      "WO.ForeignProcedureClass." + std::to_string(GetCurrentProcessId());
  return name;
}
void ForeignProcedureClass(CreateParams& params) {
  WNDCLASSA record{};
  record.lpfnWndProc = &DefWindowProcA;
  record.hInstance = GetModuleHandleA(nullptr);
  record.lpszClassName = ForeignProcedureClassName().c_str();
  RegisterClassA(&record);  // fails from the second row on: it is there
  params.ClassName = record.lpszClassName;
}

// Windows of this thread whose class is the title.
int WindowsOfClass(const std::string& title) {
  int windows = 0;
  for (HWND found = FindWindowExA(nullptr, nullptr, title.c_str(), nullptr); found;
       found = FindWindowExA(nullptr, found, title.c_str(), nullptr)) {
    ++windows;
  }
  return windows;
}

// However creation fails, false means one thing: the object is still its
// caller's, not deleted, not bound, not in the layer's index, and no
// window of its is left. The caller may show it again or delete it.
TEST_F(WindowObjectTest, EveryFailedCreationLeavesTheObjectToItsCaller) {
  const struct {
    const char* name;
    void (*adjust)(CreateParams&);
    MessageCallback onCreate;
    UINT handlerMessage;  // 0: no handler-table entry
    bool foreignClass;  // classes of the title and of the layer's name for it, another procedure's
    std::vector<JournalRow> rows;
    bool again;  // a second CreateAndShow, the cause removed, succeeds
  } cases[] = {
      {"invalid parent window", InvalidParent, nullptr, 0, false, {}, true},
      {"unregistered class", UnknownClass, nullptr, 0, false, {}, true},
      {"OnCreate stores -1",
       nullptr,
       AbortCreation,
       0,
       false,
       {{"OnCreate", WM_CREATE}, {"OnDestroy", WM_DESTROY}},
       true},
      {"handler destroys the window at WM_SIZE",
       nullptr,
       NoteCreate,
       WM_SIZE,
       false,
       {{"OnCreate", WM_CREATE}, {"handler", WM_SIZE}, {"OnDestroy", WM_DESTROY}},
       true},
      {"handler destroys the window at WM_SHOWWINDOW",
       nullptr,
       NoteCreate,
       WM_SHOWWINDOW,
       false,
       {{"OnCreate", WM_CREATE}, {"handler", WM_SHOWWINDOW}, {"OnDestroy", WM_DESTROY}},
       true},
      {"OnCreateParams names a class of another procedure",
       ForeignProcedureClass,
       NoteCreate,
       0,
       false,
       {},
       true},
      {"classes of that name and the layer's own for it with another procedure",
       nullptr,
       NoteCreate,
       0,
       true,
       {},
       false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    const std::string title = UniqueTitle();
    const std::string foreignNames[] = {title, OwnClassPrefix + title};
    if (row.foreignClass) {
      for (const std::string& name : foreignNames) {
        WNDCLASSA record{};
        record.lpfnWndProc = &DefWindowProcA;
        record.hInstance = GetModuleHandleA(nullptr);
        record.lpszClassName = name.c_str();
        ASSERT_NE(0, RegisterClassA(&record));
      }
    }
    const std::int32_t boundBefore = BoundWindowCount();
    auto* object = new Recorded<TSDIMainWindow>(title);
    object->OnCreateParams = row.adjust;
    object->OnCreate = row.onCreate;
    object->OnDestroy = NoteDestroy;
    if (row.handlerMessage) {
      ASSERT_TRUE(object->AddHandler(row.handlerMessage, DestroyTheWindow));
    }
    observed.current = object;

    EXPECT_FALSE(object->CreateAndShow());
    EXPECT_TRUE(journal.Matches(row.rows));
    EXPECT_STREQ(title.c_str(), object->Title.c_str());
    EXPECT_EQ(0, observed.destructions);
    EXPECT_EQ(nullptr, object->Handle);
    EXPECT_EQ(0, WindowsOfClass(title));
    EXPECT_EQ(0, WindowsOfClass(ForeignProcedureClassName()));
    EXPECT_EQ(boundBefore, BoundWindowCount());

    if (row.again) {
      // Still the caller's, whole: shown again without the cause, it is
      // bound and lives as long as its window.
      ClearRecords();
      observed.current = object;
      object->OnCreateParams = nullptr;
      object->OnCreate = NoteCreate;
      if (row.handlerMessage) {
        ASSERT_TRUE(object->RemoveHandler(row.handlerMessage));
      }
      const HWND window = Show(object);
      ASSERT_NE(nullptr, window);
      EXPECT_EQ(object, BoundObject(window));
      EXPECT_EQ(boundBefore + 1, BoundWindowCount());
      EXPECT_TRUE(DestroyWindow(window));
      EXPECT_TRUE(journal.Matches(
          {{"OnCreate", WM_CREATE}, {"OnDestroy", WM_DESTROY}, {"object", Destroyed}}));
    } else {
      delete object;
    }
    EXPECT_EQ(1, observed.destructions);
    EXPECT_EQ(boundBefore, BoundWindowCount());
    if (row.foreignClass) {
      for (const std::string& name : foreignNames) {
        UnregisterClassA(name.c_str(), GetModuleHandleA(nullptr));
      }
    }
  }
}

// The two stores of the binding, each made to fail for the object alone:
// the property "OBJECT", and the object slot (SetWindowLongPtrA is
// SetWindowLongA in 32 bits).
const ImportPatch* storePatch = nullptr;

BOOL WINAPI RefusingSetProp(HWND window, LPCSTR name, HANDLE data) {
  if (!IS_INTRESOURCE(name) && std::strcmp(name, ObjectProperty) == 0 && data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return storePatch->Real<decltype(&RefusingSetProp)>()(window, name, data);
}

#ifdef _WIN64
constexpr char SlotStore[] = "SetWindowLongPtrA";
LONG_PTR WINAPI RefusingSlotStore(HWND window, int index, LONG_PTR value) {
#else
constexpr char SlotStore[] = "SetWindowLongA";
LONG WINAPI RefusingSlotStore(HWND window, int index, LONG value) {
#endif
  if (index == ObjectSlot && value != 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  return storePatch->Real<decltype(&RefusingSlotStore)>()(window, index, value);
}

// Where the object cannot be stored in its window, no later message could
// find it: the creation fails at WM_NCCREATE, before the object sees
// anything, so OnCreate never runs and the object is still the caller's.
TEST_F(WindowObjectTest, AStoreOfTheBindingThatFailsFailsTheCreationBeforeWmCreate) {
  const struct {
    const char* name;
    const char* import;
    void* replacement;
  } cases[] = {
      {"SetPropA refused", "SetPropA", reinterpret_cast<void*>(&RefusingSetProp)},
      {"the object slot refused", SlotStore, reinterpret_cast<void*>(&RefusingSlotStore)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    const std::string title = UniqueTitle();
    const std::int32_t boundBefore = BoundWindowCount();
    auto* object = new Recorded<TSDIMainWindow>(title);
    object->OnCreate = NoteCreate;
    object->OnDestroy = NoteDestroy;
    observed.current = object;
    {
      ImportPatch patch("user32.dll", row.import, row.replacement);
      storePatch = &patch;
      ASSERT_TRUE(patch.Installed());
      EXPECT_FALSE(object->CreateAndShow());
      storePatch = nullptr;
    }
    EXPECT_TRUE(journal.Matches({}));
    EXPECT_EQ(-1, IndexOf(observed.messages, WM_CREATE));
    EXPECT_EQ(-1, IndexOf(observed.messages, WM_NCCREATE));
    EXPECT_EQ(nullptr, object->Handle);
    EXPECT_EQ(0, WindowsOfClass(title));
    EXPECT_EQ(boundBefore, BoundWindowCount());
    // Without the fault, the same object is shown.
    ClearRecords();
    observed.current = object;
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(journal.Matches(
        {{"OnCreate", WM_CREATE}, {"OnDestroy", WM_DESTROY}, {"object", Destroyed}}));
  }
}

// A handler-table entry that sends the window a second WM_CREATE from
// inside its creation.
void SendAnotherCreate(MessageRecord& message) {
  journal.Add("handler", message.Msg);
  CREATESTRUCTA record{};
  record.lpCreateParams = observed.current;
  SendMessageA(observed.current->Handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&record));
}

// WM_CREATE counts once, during the window's own creation: one sent by a
// handler of a message that arrives inside CreateWindowExA, before the
// system's WM_CREATE or after it, still leaves OnCreate run once.
TEST_F(WindowObjectTest, AWmCreateSentDuringTheCreationItselfRunsNoSecondOnCreate) {
  const struct {
    const char* name;
    UINT message;
  } cases[] = {
      {"before the system's, at WM_NCCALCSIZE", WM_NCCALCSIZE},
      {"after the system's, at WM_SIZE", WM_SIZE},
      {"after the system's, at WM_MOVE", WM_MOVE},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ClearRecords();
    auto* object = new Recorded<TSDIMainWindow>(UniqueTitle());
    object->OnCreate = NoteCreate;
    ASSERT_TRUE(object->AddHandler(row.message, SendAnotherCreate));
    observed.current = object;
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(1, journal.Count("OnCreate", WM_CREATE));
    EXPECT_GE(journal.Count("handler", row.message), 1);
    EXPECT_TRUE(object->RemoveHandler(row.message));
    EXPECT_TRUE(DestroyWindow(window));
  }
}

}  // namespace
