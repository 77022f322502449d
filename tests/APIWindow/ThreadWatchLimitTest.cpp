// The thread watch across a process's UI threads: a thread that ended
// gives its place back, so that UI threads one after another are each
// watched; a thread past WatchedThreadsAtOnce is refused, saying why, and
// makes no window; an end message sent from elsewhere is judged by its
// origin on a watched thread and by the window's visibility on one that
// is not; and a parent destroyed inside a message another thread sent
// takes its bound children with it. In a binary of its own: its threads
// take every place of the watch.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include <MenuDemo/MessageRecord.h>
#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/TAPIWindow.h>
#include <MenuDemo/TLoopFilters.h>
#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TSubClass.h>
#include <MenuDemo/ThreadWatch.h>
#include <MenuDemo/UIThreads.h>

#include "DebugOutput.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

constexpr UINT Sentinel = WM_APP + 41;  // posted last; the object notes it
constexpr char WindowTitle[] = "ThreadWatchLimitWindow";

std::atomic<int> foreignCalls{0};
std::atomic<int> windowDestroyMessages{0};
std::atomic<int> windowObjectsDeleted{0};

void CALLBACK ForeignProcedure(HWND, UINT, UINT_PTR, DWORD) {
  ++foreignCalls;
}

// A window object under a message-only parent (the top of a tree when the
// parent is HWND_MESSAGE, a child below another object's window
// otherwise) that notes the sentinel, its WM_DESTROY and its deletion.
class NodeWindow : public TAPIWindow {
 public:
  explicit NodeWindow(HWND parent = HWND_MESSAGE) : TAPIWindow(parent, WindowTitle) {}
  ~NodeWindow() override { ++windowObjectsDeleted; }
  NodeWindow(const NodeWindow&) = delete;
  NodeWindow& operator=(const NodeWindow&) = delete;
  void FillCreateParams(CreateParams& record) override {
    TAPIWindow::FillCreateParams(record);
    record.Style = Parent == HWND_MESSAGE ? 0 : WS_CHILD;
  }
  bool sentinelSeen = false;

 protected:
  bool AnswerMessage(MessageRecord& copy) override {
    if (copy.Msg == Sentinel) {
      sentinelSeen = true;
      copy.Result = 1;
      return true;
    }
    if (copy.Msg == WM_DESTROY) ++windowDestroyMessages;
    return TAPIWindow::AnswerMessage(copy);
  }
};

class NoteHook : public TSubClass {
 public:
  explicit NoteHook(HWND window) : TSubClass(window) {}
  void HandleMessage(MessageRecord&) override {}
};

// Runs the thread's messages until `done` holds; true if it did in time.
template <typename Condition>
bool PumpsTo(Condition done) {
  return SettlesTo([&] {
    PumpMessages();
    return done();
  });
}

TEST(ThreadWatchLimit, FortyUIThreadsOneAfterAnotherAreEachWatched) {
  constexpr int Threads = 40;
  static_assert(Threads > WatchedThreadsAtOnce, "past the places the watch has at once");
  for (int thread = 0; thread < Threads; ++thread) {
    SCOPED_TRACE("UI thread " + std::to_string(thread + 1));
    foreignCalls = 0;
    std::thread([] {
      auto* const object = new NodeWindow();
      if (!object->CreateAndShow()) {
        ADD_FAILURE() << "CreateAndShow refused, last error " << GetLastError();
        delete object;
        return;
      }
      const HWND window = object->Handle;
      // A WM_TIMER naming a procedure no timer was given, as any process
      // may post one: on a watched thread it runs nothing.
      PostMessageA(window, WM_TIMER, 77, reinterpret_cast<LPARAM>(&ForeignProcedure));
      PostMessageA(window, Sentinel, 0, 0);
      EXPECT_TRUE(PumpsTo([object] { return object->sentinelSeen; }));
      DestroyWindow(window);
    }).join();
    EXPECT_EQ(0, foreignCalls.load());
  }
  EXPECT_EQ(0, BoundWindowCount());
}

// A raw window's procedure that notes how the layer judges an end message
// it gets.
std::atomic<int> endsJudged{0};
std::atomic<bool> hiddenJudgedForged{true};
std::atomic<bool> visibleJudgedForged{false};
HWND hiddenWindow = nullptr;
HWND visibleWindow = nullptr;

LRESULT CALLBACK JudgingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY && (window == hiddenWindow || window == visibleWindow)) {
    (window == hiddenWindow ? hiddenJudgedForged : visibleJudgedForged) = IsForgedEnd(window);
    ++endsJudged;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(ThreadWatchLimit, AThreadPastTheLimitIsRefusedSayingWhyAndJudgesEndsByVisibility) {
  // Every place taken: this thread's and those of threads that wait.
  ASSERT_TRUE(WatchThread());
  const HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(nullptr, release);
  std::vector<std::thread> holders;
  std::atomic<int> watched{0};
  std::atomic<int> refused{0};
  for (int at = 1; at < WatchedThreadsAtOnce; ++at) {
    holders.emplace_back([&] {
      ++(WatchThread() ? watched : refused);
      WaitForSingleObject(release, INFINITE);
    });
  }
  ASSERT_TRUE(SettlesTo([&] { return watched + refused == WatchedThreadsAtOnce - 1; }));
  EXPECT_EQ(0, refused.load());

  const HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(nullptr, ready);
  const int deletedBefore = windowObjectsDeleted;
  std::thread past([ready] {
    DebugOutput output;
    struct Row {
      const char* what;
      bool refused;
      std::size_t lines;
    } rows[3] = {};
    SetLastError(0);
    rows[0] = {"WatchThread", !WatchThread(), output.Take().size()};
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_QUOTA), GetLastError());

    auto* const object = new NodeWindow();
    SetLastError(0);
    rows[1] = {"CreateAndShow", !object->CreateAndShow(), output.Take().size()};
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_QUOTA), GetLastError());
    EXPECT_EQ(nullptr, object->Handle);
    EXPECT_EQ(nullptr, FindWindowExA(HWND_MESSAGE, nullptr, WindowTitle, nullptr));
    delete object;

    const HWND plain = CreateWindowExA(0, "STATIC", "plain", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                       nullptr, nullptr);
    EXPECT_NE(nullptr, plain);
    const LONG_PTR procedure = GetWindowLongPtrA(plain, GWLP_WNDPROC);
    SetLastError(0);
    auto* const hook = new NoteHook(plain);
    rows[2] = {"TSubClass", Dispatcher == nullptr || !Dispatcher->IsRegistered(hook),
               output.Take().size()};
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_QUOTA), GetLastError());
    EXPECT_EQ(procedure, GetWindowLongPtrA(plain, GWLP_WNDPROC));  // not hooked
    delete hook;
    DestroyWindow(plain);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      EXPECT_TRUE(row.refused);
      EXPECT_EQ(1u, row.lines);
    }

    // Unwatched, the thread tells an end message sent from elsewhere by
    // the window alone: a hidden one's counts as real, a visible one's as
    // forged.
    hiddenWindow = CreatePlainWindow(JudgingProc, "hidden judge");
    visibleWindow = CreatePlainWindow(JudgingProc, "visible judge");
    EXPECT_NE(nullptr, hiddenWindow);
    EXPECT_NE(nullptr, visibleWindow);
    ShowWindow(hiddenWindow, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(hiddenWindow));
    EXPECT_TRUE(IsWindowVisible(visibleWindow));
    SetEvent(ready);
    EXPECT_TRUE(PumpsTo([] { return endsJudged == 2; }));
    // Their real ends are judged no more.
    for (HWND* judged : {&hiddenWindow, &visibleWindow}) {
      const HWND window = *judged;
      *judged = nullptr;
      DestroyWindow(window);
    }
  });
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 60000));
  SendMessageA(hiddenWindow, WM_DESTROY, 0, 0);
  SendMessageA(visibleWindow, WM_DESTROY, 0, 0);
  past.join();
  EXPECT_FALSE(hiddenJudgedForged.load());
  EXPECT_TRUE(visibleJudgedForged.load());
  EXPECT_EQ(deletedBefore + 1, windowObjectsDeleted.load());  // the refused object, by the test

  // A UI thread started now cannot be watched: refused, no thread left,
  // and `open` never runs.
  bool opened = false;
  SetLastError(0);
  EXPECT_FALSE(StartUIThread([&opened](TLoopFilters&) { return opened = true; }));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_QUOTA), GetLastError());
  EXPECT_FALSE(opened);
  EXPECT_TRUE(SettlesTo([] { return UIThreadCount() == 0; }));

  // Ended, the holders give their places back.
  SetEvent(release);
  for (std::thread& holder : holders) holder.join();
  bool watchedAfter = false;
  std::thread([&watchedAfter] { watchedAfter = WatchThread(); }).join();
  EXPECT_TRUE(watchedAfter);
  CloseHandle(ready);
  CloseHandle(release);
}

TEST(ThreadWatchLimit, AParentClosedFromAnotherThreadTakesItsBoundChildrenWithIt) {
  const HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(nullptr, ready);
  HWND parent = nullptr;
  windowDestroyMessages = 0;
  const int deletedBefore = windowObjectsDeleted;
  std::thread ui([&parent, ready] {
    auto* const top = new NodeWindow();
    ASSERT_TRUE(top->CreateAndShow());
    auto* const child = new NodeWindow(top->Handle);
    ASSERT_TRUE(child->CreateAndShow());
    auto* const grandchild = new NodeWindow(child->Handle);
    ASSERT_TRUE(grandchild->CreateAndShow());
    ASSERT_TRUE(IsChild(top->Handle, grandchild->Handle));
    parent = top->Handle;
    SetEvent(ready);
    EXPECT_TRUE(PumpsTo([] { return BoundWindowCount() == 0; }));
  });
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 60000));
  // DefWindowProcA destroys the window inside the message this thread sent.
  SendMessageA(parent, WM_CLOSE, 0, 0);
  ui.join();
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_EQ(3, windowDestroyMessages.load());
  EXPECT_EQ(deletedBefore + 3, windowObjectsDeleted.load());
  CloseHandle(ready);
}

}  // namespace
