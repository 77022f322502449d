// The layer's state of a thread needs a thread slot of the platform's: in a
// process with no slot left, window and subclass objects are refused,
// saying so; in one whose first slots, and a few more, other code took
// (a program with many modules), they work as anywhere else. A binary of
// its own: the layer takes its slots once for the process.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/TAPIWindow.h>
#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TSubClass.h>

#include "DebugOutput.h"
#include "TakenTlsSlots.h"

using namespace MenuDemo;

namespace {

constexpr UINT WindowProbe = WM_APP + 41;  // answered by the window object
constexpr UINT RouteProbe = WM_APP + 42;   // answered by the routed subclass object
// Below this index every slot is taken when the layer takes its own.
constexpr DWORD TakenBelow = TLS_MINIMUM_AVAILABLE + 6;

class ProbeWindow : public TAPIWindow {
 public:
  ProbeWindow() : TAPIWindow(HWND_MESSAGE, "TakenSlotsWindow") {}

 protected:
  bool AnswerMessage(MessageRecord& copy) override {
    if (copy.Msg != WindowProbe) return TAPIWindow::AnswerMessage(copy);
    copy.Result = reinterpret_cast<LRESULT>(this);
    return true;
  }
};

class ProbeHook : public TSubClass {
 public:
  explicit ProbeHook(HWND window) : TSubClass(window) {}
  void HandleMessage(MessageRecord& message) override {
    if (message.Msg == RouteProbe) message.Result = reinterpret_cast<LRESULT>(this);
  }
};

HWND NewPlainWindow() {
  return CreateWindowExA(0, "STATIC", "plain", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// Whether one line says that the platform gave no slot.
bool SaysNoSlot(const std::vector<std::string>& lines) {
  return lines.size() == 1 && lines[0].find("refused") != std::string::npos &&
         lines[0].find("no slot") != std::string::npos;
}

}  // namespace

TEST(TakenSlotsTest, RefusedWithNoSlotLeftAndWorkingBeyondTheFirstOnes) {
  const HWND plain = NewPlainWindow();
  ASSERT_NE(nullptr, plain);
  const LONG_PTR plainProcedure = GetWindowLongPtrA(plain, GWLP_WNDPROC);
  auto* object = new ProbeWindow();
  TakenTlsSlots taken;
  ASSERT_GE(taken.Count(), static_cast<std::size_t>(TakenBelow));
  {
    // What the platform's own refusal leaves as the last error.
    SetLastError(ERROR_SUCCESS);
    ASSERT_EQ(TLS_OUT_OF_INDEXES, TlsAlloc());
    const DWORD noSlot = GetLastError();
    DebugOutput debug;

    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(object->CreateAndShow());
    EXPECT_EQ(noSlot, GetLastError());
    EXPECT_TRUE(SaysNoSlot(debug.Take())) << "CreateAndShow says why, in one line";
    EXPECT_EQ(nullptr, object->Handle);
    EXPECT_EQ(0, BoundWindowCount());

    SetLastError(ERROR_SUCCESS);
    auto* hook = new ProbeHook(plain);
    EXPECT_EQ(noSlot, GetLastError());
    EXPECT_TRUE(SaysNoSlot(debug.Take())) << "TSubClass says why, in one line";
    EXPECT_EQ(nullptr, Dispatcher.Get());
    EXPECT_EQ(plainProcedure, GetWindowLongPtrA(plain, GWLP_WNDPROC)) << "the window was hooked";
    // Unlisted, it is still the test's.
    delete hook;
  }

  // Every slot below TakenBelow is someone else's: the layer's are beyond.
  taken.FreeFrom(TakenBelow);
  ASSERT_TRUE(object->CreateAndShow()) << "last error " << GetLastError();
  const HWND window = object->Handle;
  EXPECT_EQ(object, BoundObject(window));
  EXPECT_EQ(reinterpret_cast<LRESULT>(object), SendMessageA(window, WindowProbe, 0, 0));
  auto* hook = new ProbeHook(window);
  ASSERT_NE(nullptr, Dispatcher.Get());
  EXPECT_TRUE(Dispatcher->IsHooked(window));
  ASSERT_TRUE(Dispatcher->AddRoute(RouteProbe, hook));
  EXPECT_EQ(reinterpret_cast<LRESULT>(hook), SendMessageA(window, RouteProbe, 0, 0));
  EXPECT_EQ(reinterpret_cast<LRESULT>(object), SendMessageA(window, WindowProbe, 0, 0));
  // A plain window hooked beside it.
  auto* plainHook = new ProbeHook(plain);
  EXPECT_TRUE(Dispatcher->IsHooked(plain));
  ASSERT_TRUE(Dispatcher->AddRoute(RouteProbe, plainHook));
  EXPECT_EQ(reinterpret_cast<LRESULT>(plainHook), SendMessageA(plain, RouteProbe, 0, 0));

  DestroyWindow(window);
  EXPECT_EQ(0, BoundWindowCount());
  DestroyWindow(plain);
  EXPECT_EQ(nullptr, Dispatcher.Get()) << "the thread's Dispatcher ends with its last object";
}
