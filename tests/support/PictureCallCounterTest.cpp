#include <gtest/gtest.h>

#include <set>

#include "PictureCallCounter.h"

// Pictures made and deleted one after another, more rounds than it takes
// the platform to hand a deleted bitmap's handle value out again: each is
// counted deleted once, none twice.
TEST(PictureCallCounterTest, APictureIsCountedByItselfNotByItsHandleValue) {
  PictureCallCounter counter;
  ASSERT_TRUE(counter.Installed());
  const HBITMAP resource = CreateBitmap(8, 8, 1, 1, nullptr);
  ASSERT_NE(nullptr, resource);
  constexpr int Rounds = 600;
  for (int round = 0; round < Rounds; ++round) {
    const HANDLE copy = CopyImage(resource, IMAGE_BITMAP, 16, 16, 0);
    ASSERT_NE(nullptr, copy);
    ASSERT_TRUE(DeleteObject(copy));
  }
  ASSERT_EQ(static_cast<size_t>(Rounds), counter.Made().size());
  const std::set<HBITMAP> values(counter.Made().begin(), counter.Made().end());
  // Without a value handed out again the rounds would show nothing.
  EXPECT_LT(values.size(), counter.Made().size());
  EXPECT_EQ(0, counter.MadeButNotDeletedOnce());
  EXPECT_EQ(1, counter.DeletesOf(counter.Made().back()));
  EXPECT_EQ(0, counter.DeadHandleDeletes());

  // A handle deleted again is counted against its latest picture.
  DeleteObject(counter.Made().back());
  EXPECT_EQ(2, counter.DeletesOf(counter.Made().back()));
  EXPECT_EQ(1, counter.MadeButNotDeletedOnce());
  EXPECT_EQ(1, counter.DeadHandleDeletes());
  EXPECT_TRUE(DeleteObject(resource));
  EXPECT_EQ(1, counter.DeletesOf(resource));
}

// While asked to, SetMenuItemInfoA fails as the platform fails it and the
// item stays as it was; then it works again.
TEST(PictureCallCounterTest, SetMenuItemInfoFailsOnDemandChangingNothing) {
  PictureCallCounter counter;
  ASSERT_TRUE(counter.Installed());
  const HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 7, "Before"));
  char text[] = "After";
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text;
  char read[16] = {};
  for (const bool fail : {true, false}) {
    SCOPED_TRACE(fail ? "failing" : "working");
    counter.FailSetMenuItemInfo = fail;
    SetLastError(0);
    EXPECT_EQ(!fail, SetMenuItemInfoA(menu, 7, FALSE, &info) != 0);
    if (fail) {
      EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY), GetLastError());
    }
    GetMenuStringA(menu, 7, read, sizeof read, MF_BYCOMMAND);
    EXPECT_STREQ(fail ? "Before" : "After", read);
  }
  DestroyMenu(menu);
}
