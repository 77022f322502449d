// The window map answers exactly what a plain scan of a list of pairs
// answers, for every key it was given, for their neighbours never given,
// and after keys were replaced and erased, while the table grows and
// shrinks under it.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

#include <MenuDemo/TIntegerList.h>
#include <MenuDemo/TWindowIndex.h>

using namespace MenuDemo;

namespace {

using Element = TIntegerList::Element;

HWND AsWindow(Element value) {
  return reinterpret_cast<HWND>(value);
}

// The oracle: parallel lists of keys and values, found by scanning.
struct PairList {
  TIntegerList keys{16, 16};
  TIntegerList values{16, 16};
  TIntegerList everKeys{16, 16};  // every key ever set, erased ones too

  void Set(Element key, Element value) {
    const std::int32_t at = keys.IndexOf(key);
    if (at == -1) {
      keys.Add(key);
      values.Add(value);
    } else {
      values.Put(at, value);
    }
    if (everKeys.IndexOf(key) == -1) everKeys.Add(key);
  }
  bool Erase(Element key) {
    const std::int32_t at = keys.IndexOf(key);
    if (at == -1) return false;
    keys.Delete(at);
    values.Delete(at);
    return true;
  }
};

testing::AssertionResult AgreesWithScan(const TWindowIndex& index, const PairList& list) {
  if (index.Count() != list.keys.Count()) {
    return testing::AssertionFailure()
           << index.Count() << " held, " << list.keys.Count() << " listed";
  }
  for (std::int32_t at = 0; at < list.everKeys.Count(); ++at) {
    for (Element delta = -1; delta <= 1; ++delta) {
      const Element key = list.everKeys.Get(at) + delta;
      const std::int32_t listed = list.keys.IndexOf(key);
      const Element expected = list.values.Get(listed);  // 0 when not listed
      if (index.Contains(AsWindow(key)) != (listed != -1) ||
          index.Find(AsWindow(key)) != expected) {
        return testing::AssertionFailure()
               << "key " << key << ": map " << index.Find(AsWindow(key)) << ", list " << expected
               << (listed == -1 ? " (absent)" : "");
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST(TWindowIndex, FindsWhatTheListHoldsAtEverySize) {
  // Handle-like values (even, close together), the null handle, a value of
  // 0 that is still held, and sizes on both sides of each growth.
  const struct {
    const char* name;
    Element first;
    Element step;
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
    TWindowIndex index;
    PairList list;
    EXPECT_FALSE(index.Contains(AsWindow(row.first)));  // nothing yet
    EXPECT_EQ(0, index.Find(AsWindow(row.first)));
    for (std::int32_t i = 0; i < row.count; ++i) {
      const Element key = row.first + i * row.step;
      // The first key's value is 0: held all the same.
      index.Set(AsWindow(key), i * 7);
      list.Set(key, i * 7);
    }
    EXPECT_TRUE(AgreesWithScan(index, list));
    if (row.count > 2) {  // set again: replaced, not added
      const Element key = row.first + row.step;
      index.Set(AsWindow(key), 0x5151);
      list.Set(key, 0x5151);
      EXPECT_TRUE(AgreesWithScan(index, list));
    }
    EXPECT_EQ(row.count, index.Count());
  }
}

TEST(TWindowIndex, ErasedKeysAreGoneAndTheRestStayFoundAsTheTableShrinks) {
  TWindowIndex index;
  PairList list;
  for (Element key = 0x20; key < 0x20 + 2 * 200; key += 2) {
    index.Set(AsWindow(key), key + 1);
    list.Set(key, key + 1);
  }
  // From the front, the middle and the end, one never held, one twice.
  for (const Element key : {0x20, 0x20 + 200, 0x20 + 2 * 199, 0x21, 0x20 + 100, 0x20 + 100}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(list.Erase(key), index.Erase(AsWindow(key)));
    EXPECT_TRUE(AgreesWithScan(index, list));
  }
  // Down to nothing, checking on the way through every shrink.
  while (list.keys.Count() > 0) {
    const Element key = list.keys.Get(list.keys.Count() / 2);
    list.Erase(key);
    EXPECT_TRUE(index.Erase(AsWindow(key)));
    if (list.keys.Count() % 16 == 0) {
      EXPECT_TRUE(AgreesWithScan(index, list));
    }
  }
  EXPECT_TRUE(AgreesWithScan(index, list));
  EXPECT_EQ(0, index.Count());
  EXPECT_FALSE(index.Erase(AsWindow(0x20)));
}

TEST(TWindowIndex, KeysThatCollideSurviveEraseInAnyOrder) {
  // Keys 2^32 apart fold to one home on 64-bit; keys a table size apart in
  // the low bits crowd runs on both sizes. Erasing from inside such runs
  // is where a probe would stop at a gap and lose a later key.
  const Element spread = sizeof(Element) > 4 ? static_cast<Element>(1) << 32 : 0x1000;
  for (std::uint32_t order = 0; order < 4; ++order) {
    SCOPED_TRACE(order);
    TWindowIndex index;
    PairList list;
    for (Element i = 0; i < 40; ++i) {
      const Element key = 0x100 + (i % 4) * spread + (i / 4) * 0x10;
      index.Set(AsWindow(key), i + 1);
      list.Set(key, i + 1);
    }
    for (std::int32_t step = 0; list.keys.Count() > 0; ++step) {
      const std::int32_t count = list.keys.Count();
      const std::int32_t at = static_cast<std::int32_t>((step * (order * 2 + 3) + order) % count);
      const Element key = list.keys.Get(at);
      list.Erase(key);
      ASSERT_TRUE(index.Erase(AsWindow(key)));
      ASSERT_TRUE(AgreesWithScan(index, list));
    }
  }
}

}  // namespace
