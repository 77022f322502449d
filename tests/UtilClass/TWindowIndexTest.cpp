// The hooked-window cache answers exactly what a scan of its list answers,
// for every listed value, for values never listed, and after the list has
// changed and the cache was rebuilt.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

#include <MenuDemo/TIntegerList.h>
#include <MenuDemo/TWindowIndex.h>

using namespace MenuDemo;

namespace {

HWND AsWindow(TIntegerList::Element value) {
  return reinterpret_cast<HWND>(value);
}

// Looks up every listed value and its two neighbours, listed or not, and
// also the values in `gone`, which were listed once.
testing::AssertionResult AgreesWithScan(const TWindowIndex& index, const TIntegerList& list,
                                        const TIntegerList& gone) {
  std::int32_t distinct = 0;
  for (std::int32_t at = 0; at < list.Count(); ++at) distinct += list.IndexOf(list.Get(at)) == at;
  if (index.Count() != distinct) {
    return testing::AssertionFailure() << index.Count() << " held, " << distinct << " listed";
  }
  const TIntegerList* sources[] = {&list, &gone};
  for (const TIntegerList* source : sources) {
    for (std::int32_t at = 0; at < source->Count(); ++at) {
      for (TIntegerList::Element delta = -1; delta <= 1; ++delta) {
        const TIntegerList::Element value = source->Get(at) + delta;
        const std::int32_t expected = list.IndexOf(value);
        const std::int32_t found = index.Find(AsWindow(value));
        if (found != expected) {
          return testing::AssertionFailure()
                 << "value " << value << ": index " << found << ", list " << expected;
        }
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST(TWindowIndex, FindsWhatTheListHoldsAtEverySize) {
  // Handle-like values (even, close together), the null handle, one listed
  // twice, and sizes on both sides of each growth of the table.
  const struct {
    const char* name;
    TIntegerList::Element first;
    TIntegerList::Element step;
    std::int32_t count;
  } cases[] = {
      {"empty", 0, 1, 0},
      {"the null handle alone", 0, 1, 1},
      {"eight handles", 0x10020, 2, 8},
      {"just past a growth", 0x10020, 2, 9},
      {"a thousand handles", 0x10020, 2, 1000},
      {"spread values", 3, 0x10000, 300},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    TIntegerList list(16, 16);
    for (std::int32_t i = 0; i < row.count; ++i) list.Add(row.first + i * row.step);
    if (row.count > 2) list.Add(list.Get(1));  // a duplicate: its first index wins
    TWindowIndex index;
    EXPECT_EQ(-1, index.Find(AsWindow(row.first)));  // never built: nothing
    index.Rebuild(list);
    const TIntegerList none(16, 16);
    EXPECT_TRUE(AgreesWithScan(index, list, none));
    EXPECT_EQ(row.count, index.Count());
  }
}

TEST(TWindowIndex, RebuiltAfterDeletionsItForgetsTheGoneAndShiftsTheRest) {
  TIntegerList list(16, 16);
  TIntegerList gone(16, 16);
  for (TIntegerList::Element value = 0x20; value < 0x20 + 2 * 200; value += 2) list.Add(value);
  TWindowIndex index;
  index.Rebuild(list);
  // From the front, the middle and the end, then down to nothing: the table
  // shrinks back too.
  for (const std::int32_t at : {0, 100, 197, 50}) {
    SCOPED_TRACE(at);
    gone.Add(list.Get(at));
    list.Delete(at);
    index.Rebuild(list);
    EXPECT_TRUE(AgreesWithScan(index, list, gone));
  }
  while (list.Count() > 0) {
    gone.Add(list.Get(0));
    list.Delete(0);
  }
  index.Rebuild(list);
  EXPECT_TRUE(AgreesWithScan(index, list, gone));
  EXPECT_EQ(0, index.Count());
}

}  // namespace
