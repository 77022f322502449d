// How a theme asked for resolves against the user's settings: the apps'
// light or dark setting in the registry, and high contrast, which wins.
#include <windows.h>

#include <gtest/gtest.h>

#include <MenuDemo/MenuTheme.h>

#include "AppsThemeSetting.h"

using namespace MenuDemo;

namespace {

const char* NameOf(MenuTheme theme) {
  switch (theme) {
    case MenuTheme::System:
      return "System";
    case MenuTheme::Light:
      return "Light";
    case MenuTheme::Dark:
      return "Dark";
    case MenuTheme::HighContrast:
      return "HighContrast";
  }
  return "?";
}

TEST(MenuThemeTest, ResolvesFromTheAppsSettingAndHighContrastWins) {
  struct Row {
    int appsUseLightTheme;  // -1: missing
    bool highContrast;
    MenuTheme asked;
    MenuTheme resolved;
  };
  const Row rows[] = {
      {-1, false, MenuTheme::System, MenuTheme::Light},
      {1, false, MenuTheme::System, MenuTheme::Light},
      {0, false, MenuTheme::System, MenuTheme::Dark},
      {1, false, MenuTheme::Dark, MenuTheme::Dark},
      {0, false, MenuTheme::Light, MenuTheme::Light},
      {0, false, MenuTheme::HighContrast, MenuTheme::HighContrast},
      {0, true, MenuTheme::System, MenuTheme::HighContrast},
      {1, true, MenuTheme::Dark, MenuTheme::HighContrast},
      {-1, true, MenuTheme::Light, MenuTheme::HighContrast},
  };
  AppsThemeSetting apps;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("AppsUseLightTheme ") + std::to_string(row.appsUseLightTheme) +
                 (row.highContrast ? ", high contrast, " : ", ") + "asked " + NameOf(row.asked));
    ASSERT_TRUE(apps.Set(row.appsUseLightTheme));
    SetHighContrastSwitch(row.highContrast);
    EXPECT_EQ(UserPrefersDarkApps(), row.appsUseLightTheme == 0);
    EXPECT_EQ(HighContrastOn(), row.highContrast);
    EXPECT_EQ(NameOf(ResolveMenuTheme(row.asked)), std::string(NameOf(row.resolved)));
  }
  SetHighContrastSwitch(false);
}

TEST(MenuThemeTest, AValueOfAnotherTypeIsTheLightDefault) {
  AppsThemeSetting apps;
  ASSERT_TRUE(apps.SetText("0"));
  EXPECT_FALSE(UserPrefersDarkApps());
  EXPECT_EQ(ResolveMenuTheme(MenuTheme::System), MenuTheme::Light);
}

}  // namespace
