// The checking allocator itself: freed memory reads poison, is not handed
// out again at once, and misuse ends the process loudly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include <MenuDemo/TAPIWindow.h>

#include "CheckingAllocator.h"

using namespace MenuDemo;

// These tests touch freed memory on purpose; GCC would say so (Clang has
// no such warning, nor the name).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

namespace {

std::uint32_t Poison(unsigned char byte) {
  std::uint32_t word;
  std::memset(&word, byte, sizeof word);
  return word;
}

// Reads through a pointer the compiler cannot reason about.
std::uint32_t ReadWord(const void* address) {
  return *static_cast<const volatile std::uint32_t*>(address);
}

TEST(CheckingAllocator, FreshBlocksAreFilledAndFreedBlocksArePoisoned) {
  auto* block = new std::uint32_t[4];
  EXPECT_EQ(Poison(CheckingAllocator::FreshByte), ReadWord(block));
  block[0] = 42;
  delete[] block;
  EXPECT_EQ(Poison(CheckingAllocator::FreedByte), ReadWord(block));
}

TEST(CheckingAllocator, FreedBlocksAreNotReusedAtOnce) {
  std::set<void*> seen;
  for (int round = 0; round < 200; ++round) {
    auto* block = new char[48];
    EXPECT_TRUE(seen.insert(block).second) << "round " << round;
    delete[] block;
  }
}

TEST(CheckingAllocator, AWindowObjectUsedAfterItsWindowDiedReadsPoison) {
  auto* object = new TAPIWindow(nullptr, "CheckingAllocatorWindow");
  ASSERT_TRUE(object->CreateAndShow());
  const HWND window = object->Handle;
  DestroyWindow(window);  // WM_DESTROY destroys the object
  // The object's first word, its virtual table pointer, is now poison: a
  // virtual call through a stale pointer faults instead of working by luck.
  EXPECT_EQ(Poison(CheckingAllocator::FreedByte), ReadWord(object));
}

TEST(CheckingAllocator, FiguresCountLiveBlocks) {
  const auto before = CheckingAllocator::Current();
  // Called as functions: new-expressions that do not escape may be elided.
  void* block = ::operator new(100);
  const auto during = CheckingAllocator::Current();
  ::operator delete(block);
  const auto after = CheckingAllocator::Current();
  EXPECT_EQ(before.liveBlocks + 1, during.liveBlocks);
  EXPECT_EQ(before.liveBytes + 100, during.liveBytes);
  EXPECT_EQ(before.liveBlocks, after.liveBlocks);
}

TEST(CheckingAllocatorDeathTest, SecondDeleteEndsTheProcess) {
  EXPECT_EXIT(
      {
        void* block = ::operator new(sizeof(int));
        ::operator delete(block);
        ::operator delete(block);
      },
      testing::ExitedWithCode(0xDEAD), "second delete");
}

TEST(CheckingAllocatorDeathTest, WriteAfterFreeIsCaughtWhenTheBlockLeavesQuarantine) {
  EXPECT_EXIT(
      {
        auto* block = new int[8];
        delete[] block;
        *static_cast<volatile int*>(block + 3) = 7;
        CheckingAllocator::FlushQuarantine();
      },
      testing::ExitedWithCode(0xDEAD), "write after free");
}

}  // namespace
