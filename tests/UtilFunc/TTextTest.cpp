// Owned text: every copy is its own, a null source is empty text, and the
// pointer handed to the platform is never null.
#include <gtest/gtest.h>

#include <utility>

#include <MenuDemo/TText.h>

using namespace MenuDemo;

namespace {

TEST(TText, CopiesItsSource) {
  const struct {
    const char* name;
    TText text;
    const char* expected;
    std::size_t length;
  } cases[] = {
      {"default", TText(), "", 0},
      {"null", TText(nullptr), "", 0},
      {"empty", TText(""), "", 0},
      {"literal", TText("&Option"), "&Option", 7},
      {"first characters", TText("Demo.exe", 4), "Demo", 4},
      {"no characters of null", TText(nullptr, 5), "", 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(nullptr, row.text.c_str());
    EXPECT_STREQ(row.expected, row.text.c_str());
    EXPECT_EQ(row.length, row.text.Length());
    EXPECT_TRUE(row.text == row.expected);
    EXPECT_TRUE(row.expected == row.text);
    EXPECT_FALSE(row.text != row.expected);
  }
  char source[] = "caption";
  const TText text(source);
  source[0] = 'X';  // the copy does not follow its source
  EXPECT_STREQ("caption", text.c_str());
  EXPECT_NE(static_cast<const char*>(source), text.c_str());
}

TEST(TText, CopiesAndMovesLeaveEachHolderItsOwnText) {
  TText first("first");
  TText copy(first);
  EXPECT_NE(first.c_str(), copy.c_str());
  EXPECT_STREQ("first", copy.c_str());

  TText moved(std::move(copy));
  EXPECT_STREQ("first", moved.c_str());
  EXPECT_STREQ("", copy.c_str());  // NOLINT(bugprone-use-after-move): moved-from is empty
  EXPECT_EQ(0u, copy.Length());    // NOLINT(bugprone-use-after-move)

  TText assigned("x");
  assigned = first;
  EXPECT_STREQ("first", assigned.c_str());
  EXPECT_NE(first.c_str(), assigned.c_str());
  TText& itself = assigned;  // through a reference, as self-assignment happens
  assigned = itself;
  EXPECT_STREQ("first", assigned.c_str());
  // Assigning from a part of itself: the new text is made before the old goes.
  assigned = TText(assigned.c_str() + 2);
  EXPECT_STREQ("rst", assigned.c_str());
  assigned = TText();
  EXPECT_STREQ("", assigned.c_str());
}

}  // namespace
