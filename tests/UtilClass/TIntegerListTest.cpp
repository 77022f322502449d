// TIntegerList: growth by whole steps, gaps, deletion and copying.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include <MenuDemo/TIntegerList.h>

#include "CheckingAllocator.h"

using namespace MenuDemo;

namespace {

// These tests pin down the list through what a caller can see: its elements, its counts and its
// capacity fields. Elements flattens a list into a vector by way of Count and Get, so that whole
// contents compare in one expectation. Each test builds its own lists and can run in any order.
// The one piece of outside state is the allocation counter of CheckingAllocator, which is read as
// a difference around a single call.
std::vector<TIntegerList::Element> Elements(const TIntegerList& list) {
  std::vector<TIntegerList::Element> elements;
  elements.reserve(list.Count());
  for (std::int32_t index = 0; index < list.Count(); ++index) elements.push_back(list.Get(index));
  return elements;
}

TEST(TIntegerList, ConstructorArgumentsDefaultTo16) {
  struct Row {
    // Each argument falls back to 16 on its own when it is zero or negative: {0, 3} gives capacity
    // 16 but keeps step 3.
    std::int32_t initial, step, wantInitial, wantStep;
  } rows[] = {{0, 0, 16, 16}, {16, 16, 16, 16}, {4, 0, 4, 16}, {0, 3, 16, 3}, {-5, -1, 16, 16}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "initial " << row.initial << ", step " << row.step);
    TIntegerList list(row.initial, row.step);
    EXPECT_EQ(row.wantInitial, list.Capacity);
    EXPECT_EQ(row.wantInitial, list.InitialCapacity);
    EXPECT_EQ(row.wantStep, list.GrowthStep);
    EXPECT_EQ(-1, list.LastIndex);
    EXPECT_EQ(0, list.Count());
    // Get answers 0 outside the held elements, so a 0 alone does not tell a held zero from a
    // missing one. IndexOf(0) giving -1 shows that unused slots are not searched.
    EXPECT_EQ(0, list.Get(0));
    EXPECT_EQ(-1, list.IndexOf(0));
  }
}

TEST(TIntegerList, EachGrowingAddAddsOneStep) {
  TIntegerList list(16, 16);
  std::vector<std::int32_t> capacities;
  for (int value = 1; value <= 33; ++value) {
    list.Add(value);
    // Entry i is the capacity after Add number i + 1, so capacities[15] belongs to the 16th Add,
    // which fills the list without growing it.
    capacities.push_back(list.Capacity);
  }
  EXPECT_EQ(16, capacities[15]);
  EXPECT_EQ(32, capacities[16]);  // the 17th Add
  EXPECT_EQ(32, capacities[31]);
  EXPECT_EQ(48, capacities[32]);  // the 33rd Add
  EXPECT_EQ(33, list.Count());
  for (int index = 0; index < 33; ++index) EXPECT_EQ(index + 1, list.Get(index));
}

TEST(TIntegerList, OperationsOnSmallLists) {
  using V = std::vector<TIntegerList::Element>;
  struct Row {
    const char* name;
    V start;
    // Lambdas without captures convert to this plain function pointer, so an operation can reach
    // nothing but the list it is given.
    void (*operation)(TIntegerList&);
    V want;
  } rows[] = {
      {"delete -1", {1, 2, 3}, [](TIntegerList& l) { l.Delete(-1); }, {1, 2, 3}},
      {"delete Count", {1, 2, 3}, [](TIntegerList& l) { l.Delete(3); }, {1, 2, 3}},
      {"delete first", {1, 2, 3}, [](TIntegerList& l) { l.Delete(0); }, {2, 3}},
      {"delete middle", {1, 2, 3}, [](TIntegerList& l) { l.Delete(1); }, {1, 3}},
      {"delete last", {1, 2, 3}, [](TIntegerList& l) { l.Delete(2); }, {1, 2}},
      {"delete on empty", {}, [](TIntegerList& l) { l.Delete(0); }, {}},
      {"put at Count appends", {1, 2}, [](TIntegerList& l) { l.Put(2, 9); }, {1, 2, 9}},
      {"put below Count replaces", {1, 2, 3}, [](TIntegerList& l) { l.Put(1, 9); }, {1, 9, 3}},
      {"put negative is ignored", {1, 2}, [](TIntegerList& l) { l.Put(-1, 9); }, {1, 2}},
      {"put past the end zero-fills the gap",
       {1},
       [](TIntegerList& l) { l.Put(3, 9); },
       {1, 0, 0, 9}},
      // The slot vacated by Delete still holds 3; the gap must not show it.
      {"gap over a deleted slot",
       {1, 2, 3},
       [](TIntegerList& l) {
         l.Delete(2);
         l.Put(3, 9);
       },
       {1, 2, 0, 9}},
      {"clear", {1, 2, 3}, [](TIntegerList& l) { l.Clear(); }, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TIntegerList list(16, 16);
    for (auto value : row.start) list.Add(value);
    row.operation(list);
    EXPECT_EQ(row.want, Elements(list));
  }
}

TEST(TIntegerList, IndexOfFindsTheFirstEqualElement) {
  TIntegerList list(16, 16);
  for (auto value : {5, 7, 5}) list.Add(value);
  EXPECT_EQ(0, list.IndexOf(5));
  EXPECT_EQ(1, list.IndexOf(7));
  EXPECT_EQ(-1, list.IndexOf(6));
  // Deleting the first 5 leaves {7, 5}, so the search now finds the second 5, moved down from
  // index 2 to 1.
  list.Delete(0);
  EXPECT_EQ(1, list.IndexOf(5));
}

TEST(TIntegerList, PutGrowsInWholeStepsWithOneResize) {
  struct Row {
    // Put at an index needs index + 1 slots, reached from 16 in steps of 16. Index 100 needs 101
    // slots, so six steps give 16 + 96 = 112, while index 15 still fits in 16.
    std::int32_t index, wantCapacity;
  } rows[] = {{15, 16}, {16, 32}, {31, 32}, {32, 48}, {40, 48}, {100, 112}};
  const TIntegerList::Element before[] = {11, 12, 13};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "Put at " << row.index);
    TIntegerList list(16, 16);
    for (const TIntegerList::Element value : before) list.Add(value);
    // Read after the list is built and filled, so the difference counts only what Put allocates.
    const std::size_t allocations = CheckingAllocator::Current().allocations;
    list.Put(row.index, 7);
    // One new block for the grown list, none when it had room.
    EXPECT_EQ(row.wantCapacity > 16 ? 1u : 0u,
              CheckingAllocator::Current().allocations - allocations);
    EXPECT_EQ(row.wantCapacity, list.Capacity);
    // What was there stays, the skipped slots read as none, then the value.
    ASSERT_EQ(row.index + 1, list.Count());
    for (std::int32_t index = 0; index < list.Count(); ++index) {
      // Every row puts at 15 or above, so the three starting elements are never the one replaced.
      const TIntegerList::Element want = index < 3 ? before[index] : index == row.index ? 7 : 0;
      EXPECT_EQ(want, list.Get(index)) << "at " << index;
    }
  }
}

TEST(TIntegerList, ClearAfterGrowthGivesBackTheInitialCapacity) {
  TIntegerList list(4, 16);
  for (int value = 0; value < 40; ++value) list.Add(value);
  // Growth goes 4, 20, 36, 52: the steps add to the initial capacity and need not give multiples
  // of 16.
  EXPECT_EQ(52, list.Capacity);
  list.Clear();
  EXPECT_EQ(4, list.Capacity);
  EXPECT_EQ(0, list.Count());
  list.Add(11);
  EXPECT_EQ(11, list.Get(0));
}

TEST(TIntegerList, CopyToReplacesTheTargetAndKeepsItsSteps) {
  TIntegerList source(16, 16);
  for (TIntegerList::Element value = 1; value <= 20; ++value) source.Add(value * 3);
  TIntegerList target(8, 4);
  // The target starts with more elements than the source, 50 against 20, so any left over from
  // before would show in the comparison.
  for (int value = 0; value < 50; ++value) target.Add(-value);

  source.CopyTo(target);
  EXPECT_EQ(Elements(source), Elements(target));
  EXPECT_EQ(8, target.InitialCapacity);
  EXPECT_EQ(4, target.GrowthStep);
  // Three steps, 8 to 12 to 16 to 20, just hold the 20 elements. The target had grown to 52
  // before, so copying also gives back room.
  EXPECT_EQ(20, target.Capacity);  // 8 grown by its own step of 4

  TIntegerList empty(16, 16);
  empty.CopyTo(target);
  EXPECT_EQ(0, target.Count());
  EXPECT_EQ(8, target.Capacity);
}

TEST(TIntegerList, CopyToItselfKeepsTheElements) {
  TIntegerList list(16, 16);
  for (auto value : {4, 5, 6}) list.Add(value);
  // Source and target are the same object here: a copy that emptied its target before reading the
  // source would lose everything.
  list.CopyTo(list);
  EXPECT_EQ((std::vector<TIntegerList::Element>{4, 5, 6}), Elements(list));
}

TEST(TIntegerList, HoldsPointerSizedValues) {
  TIntegerList list(16, 16);
  int anObject = 0;
  const auto address = reinterpret_cast<TIntegerList::Element>(&anObject);
  list.Add(address);
  // -1 is an ordinary element although IndexOf also uses it for "not found"; the search below
  // answers its position, 1.
  list.Add(-1);
  EXPECT_EQ(address, list.Get(0));
  EXPECT_EQ(-1, list.Get(1));
  EXPECT_EQ(1, list.IndexOf(-1));
  static_assert(sizeof(TIntegerList::Element) == sizeof(void*), "pointer-sized elements");
}

}  // namespace
