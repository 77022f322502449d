// How a theme asked for resolves against the user's settings: the apps'
// light or dark setting in the registry, and high contrast, which wins.
#include <windows.h>

#include <gtest/gtest.h>

#include <MenuDemo/MenuTheme.h>

using namespace MenuDemo;

namespace {

constexpr const char* PersonalizeKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The user's AppsUseLightTheme for the test's length: -1 removes it. The
// value as it was comes back afterwards.
class AppsTheme {
 public:
  AppsTheme() {
    DWORD size = sizeof saved_;
    had_ = RegGetValueA(HKEY_CURRENT_USER, PersonalizeKey, "AppsUseLightTheme", RRF_RT_REG_DWORD,
                        nullptr, &saved_, &size) == ERROR_SUCCESS;
  }
  ~AppsTheme() { Set(had_ ? static_cast<int>(saved_) : -1); }
  void Set(int value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, PersonalizeKey, 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (value < 0) {
      RegDeleteValueA(key, "AppsUseLightTheme");
    } else {
      const DWORD data = static_cast<DWORD>(value);
      ASSERT_EQ(RegSetValueExA(key, "AppsUseLightTheme", 0, REG_DWORD,
                               reinterpret_cast<const BYTE*>(&data), sizeof data),
                ERROR_SUCCESS);
    }
    RegCloseKey(key);
  }

 private:
  DWORD saved_ = 0;
  bool had_ = false;
};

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
  AppsTheme apps;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("AppsUseLightTheme ") + std::to_string(row.appsUseLightTheme) +
                 (row.highContrast ? ", high contrast, " : ", ") + "asked " + NameOf(row.asked));
    apps.Set(row.appsUseLightTheme);
    SetHighContrastSwitch(row.highContrast);
    EXPECT_EQ(UserPrefersDarkApps(), row.appsUseLightTheme == 0);
    EXPECT_EQ(HighContrastOn(), row.highContrast);
    EXPECT_EQ(NameOf(ResolveMenuTheme(row.asked)), std::string(NameOf(row.resolved)));
  }
  SetHighContrastSwitch(false);
}

TEST(MenuThemeTest, AValueOfAnotherTypeIsTheLightDefault) {
  AppsTheme apps;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, PersonalizeKey, 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(
      RegSetValueExA(key, "AppsUseLightTheme", 0, REG_SZ, reinterpret_cast<const BYTE*>("0"), 2),
      ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_FALSE(UserPrefersDarkApps());
  EXPECT_EQ(ResolveMenuTheme(MenuTheme::System), MenuTheme::Light);
}

}  // namespace
