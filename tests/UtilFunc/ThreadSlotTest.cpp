#include <MenuDemo/ThreadSlot.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <thread>

#include "TakenTlsSlots.h"

using namespace MenuDemo;

namespace {

// Below this index every slot is taken before the slot beyond takes its
// own: the thread block's first slots and a few more.
constexpr DWORD TakenBelow = TLS_MINIMUM_AVAILABLE + 6;
constexpr DWORD UnchangedError = 0x2468;

// A slot of the test's own each, zero-initialised as the layer's are.
TThreadSlot first;
TThreadSlot beyond;

}  // namespace

// Each thread reads the pointer it set and no other's, and a read leaves
// the last error as it was: in one of the thread block's first slots, and
// in a slot the platform gives once those and a few more are taken.
TEST(ThreadSlotTest, EachThreadReadsThePointerItSetAndNoOther) {
  int mine = 0;
  ASSERT_TRUE(first.Set(&mine));
  ASSERT_LT(static_cast<DWORD>(first.Index - 1), static_cast<DWORD>(TLS_MINIMUM_AVAILABLE))
      << "the process took its first slots before the test";
  {
    TakenTlsSlots taken;
    taken.FreeFrom(TakenBelow);
    ASSERT_TRUE(beyond.Set(&mine));
  }
  ASSERT_GE(static_cast<DWORD>(beyond.Index - 1), TakenBelow);

  const struct {
    const char* name;
    TThreadSlot& slot;
  } rows[] = {{"one of the thread block's first slots", first}, {"a slot beyond them", beyond}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TThreadSlot& slot = row.slot;
    int theirs = 0;
    SetLastError(UnchangedError);
    EXPECT_EQ(&mine, slot.Get());
    EXPECT_EQ(UnchangedError, GetLastError());
    void* seenFirst = &mine;
    void* seenAfter = nullptr;
    std::thread other([&] {
      seenFirst = slot.Get();
      if (slot.Set(&theirs)) seenAfter = slot.Get();
    });
    other.join();
    EXPECT_EQ(nullptr, seenFirst);
    EXPECT_EQ(&theirs, seenAfter);
    EXPECT_EQ(&mine, slot.Get());
    ASSERT_TRUE(slot.Set(nullptr));
    EXPECT_EQ(nullptr, slot.Get());
    ASSERT_TRUE(slot.Set(&mine));
  }
}
