#include <MenuDemo/ThreadSlot.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <thread>
#include <vector>

using namespace MenuDemo;

namespace {

// A slot of the test's own each, zero-initialised as the layer's are.
TThreadSlot shared;
TThreadSlot beyond;

}  // namespace

TEST(ThreadSlotTest, EachThreadReadsThePointerItSetAndNoOther) {
  int mine = 0;
  int theirs = 0;
  EXPECT_EQ(nullptr, shared.Get());
  ASSERT_TRUE(shared.Set(&mine));
  EXPECT_EQ(&mine, shared.Get());
  void* seenFirst = &mine;
  void* seenAfter = nullptr;
  std::thread other([&] {
    seenFirst = shared.Get();
    if (shared.Set(&theirs)) seenAfter = shared.Get();
  });
  other.join();
  EXPECT_EQ(nullptr, seenFirst);
  EXPECT_EQ(&theirs, seenAfter);
  EXPECT_EQ(&mine, shared.Get());
  ASSERT_TRUE(shared.Set(nullptr));
  EXPECT_EQ(nullptr, shared.Get());
}

// With the platform's first slots all taken, the slot that the platform
// then gives lies beyond those the thread block holds: refused, and kept,
// so that later calls take no more of the process's slots.
TEST(ThreadSlotTest, ASlotBeyondTheFirstOnesIsRefusedAndTakenOnce) {
  std::vector<DWORD> taken;
  DWORD index = TlsAlloc();
  while (index != TLS_OUT_OF_INDEXES && index < TLS_MINIMUM_AVAILABLE) {
    taken.push_back(index);
    index = TlsAlloc();
  }
  if (index == TLS_OUT_OF_INDEXES) {
    for (const DWORD slot : taken) TlsFree(slot);
    GTEST_SKIP() << "the platform has no slots beyond its first ones";
  }
  // The next slot the platform gives is this one, free again.
  TlsFree(index);
  int value = 0;
  EXPECT_FALSE(beyond.Set(&value));
  EXPECT_FALSE(beyond.Set(&value));
  EXPECT_EQ(nullptr, beyond.Get());
  // The slot took `index` once, and no other.
  const DWORD next = TlsAlloc();
  EXPECT_EQ(index + 1, next);
  TlsFree(next);
  for (const DWORD slot : taken) TlsFree(slot);
}
