#include <MenuDemo/MenuTheme.h>

namespace MenuDemo {

namespace {
constexpr const char* PersonalizeKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const char* AppsUseLightTheme = "AppsUseLightTheme";

constexpr TMenuColours Dark = {
    RGB(32, 32, 32),     // Bar
    RGB(43, 43, 43),     // Menu
    RGB(240, 240, 240),  // Text
    RGB(72, 72, 72),     // Highlight
    RGB(128, 128, 128),  // Disabled
    RGB(96, 96, 96),     // Separator
};

// Read by every thread's painters; only ever a whole bool.
volatile LONG highContrastSwitch = 0;
}  // namespace

bool UserPrefersDarkApps() {
  DWORD value = 1;
  DWORD size = sizeof value;
  // A missing key or value, or one of another type, is the light default.
  if (RegGetValueA(HKEY_CURRENT_USER, PersonalizeKey, AppsUseLightTheme, RRF_RT_REG_DWORD, nullptr,
                   &value, &size) != ERROR_SUCCESS) {
    return false;
  }
  return value == 0;
}

bool HighContrastOn() {
  if (InterlockedCompareExchange(&highContrastSwitch, 0, 0) != 0) return true;
  HIGHCONTRASTA contrast = {};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void SetHighContrastSwitch(bool on) {
  InterlockedExchange(&highContrastSwitch, on ? 1 : 0);
}

MenuTheme ResolveMenuTheme(MenuTheme asked) {
  if (HighContrastOn()) return MenuTheme::HighContrast;
  if (asked != MenuTheme::System) return asked;
  return UserPrefersDarkApps() ? MenuTheme::Dark : MenuTheme::Light;
}

const TMenuColours& DarkMenuColours() {
  return Dark;
}

}  // namespace MenuDemo
