// Windows on several UI threads at once: each thread makes, routes, looks
// up and ends window and subclass objects of its own while the others do
// the same, and finds only its own; each thread's Dispatcher and index end
// with its last window and object; what one thread tries on another's
// window or object is refused, saying why, and changes nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/TAPIWindow.h>
#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TSubClass.h>

#include "CheckingAllocator.h"
#include "ImportSlot.h"

using namespace MenuDemo;

namespace {

constexpr UINT WindowProbe = WM_APP + 31;  // answered by the window object
constexpr UINT RouteProbe = WM_APP + 32;   // answered by the routed subclass object
constexpr int Threads = 4;
// Twelve window objects and their hooks take the per-thread indexes past
// sixteen entries and back at every batch.
constexpr int BatchWindows = 12;
constexpr int PlainWindows = 4;
constexpr int Rounds = 16;
constexpr char WindowTitle[] = "UIThreadsWindow";

std::atomic<int> windowObjectsAlive{0};
std::atomic<int> subclassObjectsAlive{0};

// Answers WindowProbe with its own address, so a message that reached
// another thread's object would show.
class ProbeWindow : public TAPIWindow {
 public:
  ProbeWindow() : TAPIWindow(HWND_MESSAGE, WindowTitle) { ++windowObjectsAlive; }
  ~ProbeWindow() override { --windowObjectsAlive; }
  ProbeWindow(const ProbeWindow&) = delete;
  ProbeWindow& operator=(const ProbeWindow&) = delete;

 protected:
  bool AnswerMessage(MessageRecord& copy) override {
    if (copy.Msg != WindowProbe) return TAPIWindow::AnswerMessage(copy);
    copy.Result = reinterpret_cast<LRESULT>(this);
    return true;
  }
};

// Routed RouteProbe of its window; answers with its own address.
class ProbeHook : public TSubClass {
 public:
  explicit ProbeHook(HWND window) : TSubClass(window) { ++subclassObjectsAlive; }
  ~ProbeHook() override { --subclassObjectsAlive; }
  ProbeHook(const ProbeHook&) = delete;
  ProbeHook& operator=(const ProbeHook&) = delete;
  void HandleMessage(MessageRecord& message) override {
    if (message.Msg == RouteProbe) message.Result = reinterpret_cast<LRESULT>(this);
  }
};

// What went wrong on any thread, counted and the first few described.
class Faults {
 public:
  void Add(int thread, const std::string& what) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (++count_ <= 10) text_ += "thread " + std::to_string(thread) + ": " + what + "\n";
  }
  int Count() const { return count_; }
  const std::string& Text() const { return text_; }

 private:
  std::mutex lock_;
  int count_ = 0;
  std::string text_;
};

HWND NewPlainWindow() {
  return CreateWindowExA(0, "STATIC", "plain", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

struct Made {
  HWND window;
  ProbeWindow* object;  // null for a plain window
  ProbeHook* hook;
};

// One thread's whole run: batches of window objects, each with a routed
// subclass object, beside plain windows with one each; every window looked
// up and probed; every window ended; and between the batches the thread's
// long-lived windows looked up again and again while the others' indexes
// grow and shrink.
void RunUiThread(int thread, Faults& faults, std::atomic<int>& ready) {
  const auto check = [&](bool condition, const char* what) {
    if (!condition) faults.Add(thread, what);
    return condition;
  };
  const auto probe = [&](const Made& made) {
    if (made.object) {
      check(BoundObject(made.window) == made.object, "BoundObject named another object");
      check(SendMessageA(made.window, WindowProbe, 0, 0) == reinterpret_cast<LRESULT>(made.object),
            "the window's message reached another object");
    } else {
      check(BoundObject(made.window) == nullptr, "a plain window has an object");
    }
    check(Dispatcher && Dispatcher->IsHooked(made.window), "the window is not hooked");
    check(SendMessageA(made.window, RouteProbe, 0, 0) == reinterpret_cast<LRESULT>(made.hook),
          "the routed message reached another object");
  };
  const auto make = [&](bool withObject, Made& made) {
    made = Made{nullptr, nullptr, nullptr};
    if (withObject) {
      auto* object = new ProbeWindow();
      if (!object->CreateAndShow()) {
        faults.Add(thread, "CreateAndShow refused, last error " + std::to_string(GetLastError()));
        delete object;
        return false;
      }
      made.window = object->Handle;
      made.object = object;
    } else {
      made.window = NewPlainWindow();
      if (!check(made.window != nullptr, "no plain window")) return false;
    }
    made.hook = new ProbeHook(made.window);
    return check(Dispatcher && Dispatcher->AddRoute(RouteProbe, made.hook), "AddRoute refused");
  };
  const auto end = [&](const Made& made) {
    check(DestroyWindow(made.window) != FALSE, "DestroyWindow failed");
    check(BoundObject(made.window) == nullptr, "an ended window still has an object");
  };

  // Kept for the whole run and looked up between the batches.
  Made kept[2];
  for (Made& made : kept) make(true, made);
  ++ready;
  while (ready.load() < Threads) Sleep(0);

  std::vector<Made> batch(BatchWindows + PlainWindows);
  for (int round = 0; round < Rounds; ++round) {
    for (int at = 0; at < BatchWindows + PlainWindows; ++at) {
      if (!make(at < BatchWindows, batch[at])) return;
    }
    for (const Made& made : batch) probe(made);
    for (int look = 0; look < 50; ++look) {
      for (const Made& made : kept) probe(made);
    }
    // Every other round ends the batch newest first.
    for (int at = 0; at < BatchWindows + PlainWindows; ++at) {
      end(batch[round % 2 ? BatchWindows + PlainWindows - 1 - at : at]);
    }
  }
  for (const Made& made : kept) end(made);
  // Nothing of this thread is left: its Dispatcher went with its last
  // window and object.
  check(Dispatcher == nullptr, "the thread's Dispatcher outlived its windows");
}

TEST(UIThreads, FourThreadsMakeRouteAndEndTheirOwnObjectsAtOnce) {
  const std::size_t blocksBefore = CheckingAllocator::Current().liveBlocks;
  {
    Faults faults;
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    threads.reserve(Threads);
    for (int thread = 0; thread < Threads; ++thread) {
      threads.emplace_back(RunUiThread, thread, std::ref(faults), std::ref(ready));
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(0, faults.Count()) << faults.Text();
  }
  EXPECT_EQ(0, windowObjectsAlive.load());
  EXPECT_EQ(0, subclassObjectsAlive.load());
  EXPECT_EQ(0, BoundWindowCount());
  EXPECT_EQ(nullptr, Dispatcher);
  // No block of any thread's Dispatcher or index outlives its windows.
  EXPECT_EQ(blocksBefore, CheckingAllocator::Current().liveBlocks);
}

// The lines the layer writes to the debug output while a refusal test runs.
std::vector<std::string> debugLines;
std::mutex debugLock;
ImportPatch* debugPatch = nullptr;

void WINAPI RecordingOutputDebugString(LPCSTR text) {
  {
    const std::lock_guard<std::mutex> hold(debugLock);
    debugLines.emplace_back(text ? text : "");
  }
  debugPatch->Real<void(WINAPI*)(LPCSTR)>()(text);
}

// Runs `what` on a thread of its own, a UI thread with nothing of the
// layer's before it.
template <typename Action>
void OnAnotherThread(Action what) {
  std::thread other(what);
  other.join();
}

TEST(UIThreads, UsesOfAnotherThreadsWindowOrObjectAreRefusedAndChangeNothing) {
  ImportPatch patch("kernel32.dll", "OutputDebugStringA",
                    reinterpret_cast<void*>(&RecordingOutputDebugString));
  debugPatch = &patch;
  ASSERT_TRUE(patch.Installed());
  debugLines.clear();

  auto* object = new ProbeWindow();
  ASSERT_TRUE(object->CreateAndShow());
  const HWND window = object->Handle;
  auto* hook = new ProbeHook(window);
  ASSERT_TRUE(Dispatcher->AddRoute(RouteProbe, hook));
  const LONG_PTR procedure = GetWindowLongPtrA(window, GWLP_WNDPROC);
  const HWND plain = NewPlainWindow();
  ASSERT_NE(nullptr, plain);
  const LONG_PTR plainProcedure = GetWindowLongPtrA(plain, GWLP_WNDPROC);

  struct Row {
    const char* use;
    bool refused;
    DWORD error;
    std::size_t lines;
  };
  std::vector<Row> rows;
  TAPIWindow* foundThere = object;
  TMessageDispatcher* const ownersDispatcher = Dispatcher;
  OnAnotherThread([&] {
    // A Dispatcher of its own, for a window of its own.
    const HWND own = NewPlainWindow();
    new ProbeHook(own);

    std::size_t lines = debugLines.size();
    SetLastError(ERROR_SUCCESS);
    auto* foreignHook = new ProbeHook(plain);
    rows.push_back({"a subclass object for another thread's window",
                    !Dispatcher->IsRegistered(foreignHook), GetLastError(),
                    debugLines.size() - lines});
    delete foreignHook;

    lines = debugLines.size();
    SetLastError(ERROR_SUCCESS);
    const bool routed = Dispatcher->AddRoute(RouteProbe, hook);
    rows.push_back(
        {"a route to another thread's object", !routed, GetLastError(), debugLines.size() - lines});

    lines = debugLines.size();
    SetLastError(ERROR_SUCCESS);
    const bool routedThere = ownersDispatcher->AddRoute(RouteProbe, hook);
    rows.push_back({"a call on another thread's Dispatcher", !routedThere, GetLastError(),
                    debugLines.size() - lines});

    lines = debugLines.size();
    SetLastError(ERROR_SUCCESS);
    const bool shown = object->CreateAndShow();
    rows.push_back({"CreateAndShow for an object bound on another thread", !shown, GetLastError(),
                    debugLines.size() - lines});

    foundThere = BoundObject(window);
    DestroyWindow(own);
  });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.use);
    EXPECT_TRUE(row.refused);
    EXPECT_EQ(static_cast<DWORD>(ERROR_WINDOW_OF_OTHER_THREAD), row.error);
    EXPECT_EQ(1u, row.lines) << "one line on the debug output says why";
  }
  EXPECT_EQ(nullptr, foundThere) << "another thread found this thread's object";
  // Nothing of this thread's changed.
  EXPECT_EQ(procedure, GetWindowLongPtrA(window, GWLP_WNDPROC));
  EXPECT_EQ(plainProcedure, GetWindowLongPtrA(plain, GWLP_WNDPROC));
  EXPECT_FALSE(Dispatcher->IsHooked(plain));
  EXPECT_EQ(object, BoundObject(window));
  EXPECT_EQ(window, object->Handle);
  TSubClass* targets[2] = {};
  EXPECT_EQ(1, Dispatcher->RoutesOf(window, RouteProbe, targets, 2));
  EXPECT_EQ(reinterpret_cast<LRESULT>(hook), SendMessageA(window, RouteProbe, 0, 0));
  EXPECT_EQ(reinterpret_cast<LRESULT>(object), SendMessageA(window, WindowProbe, 0, 0));
  DestroyWindow(window);
  DestroyWindow(plain);
  EXPECT_EQ(0, windowObjectsAlive.load());
  EXPECT_EQ(0, subclassObjectsAlive.load());
}

}  // namespace
