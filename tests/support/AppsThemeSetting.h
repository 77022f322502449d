// The user's HKCU ...\Themes\Personalize AppsUseLightTheme for a test's
// length, put back as it was afterwards. A new prefix has none.
#pragma once

#include <windows.h>

class AppsThemeSetting {
 public:
  AppsThemeSetting();   // notes the value as it is
  ~AppsThemeSetting();  // puts it back, or removes it when there was none
  AppsThemeSetting(const AppsThemeSetting&) = delete;
  AppsThemeSetting& operator=(const AppsThemeSetting&) = delete;
  // 0 dark, 1 light; -1 removes the value. False when the registry refuses.
  bool Set(int value);
  // A value of another type than a DWORD.
  bool SetText(const char* text);

 private:
  DWORD saved_ = 0;
  bool had_ = false;
};
