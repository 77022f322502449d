/*
 * Reads the value once at construction, then sends each change, including the destructor's
 * restore, through one helper that opens the key, writes or deletes, and closes it again.
 */
#include "AppsThemeSetting.h"

#include <cstring>

namespace {
constexpr const char* PersonalizeKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const char* ValueName = "AppsUseLightTheme";

bool Write(DWORD type, const void* data, DWORD size, bool remove) {
  HKEY key = nullptr;
  // Creates the key when it is missing, even for a removal.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, PersonalizeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const LONG result =
      remove ? RegDeleteValueA(key, ValueName)
             : RegSetValueExA(key, ValueName, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  // Deleting a value that is already absent counts as success, so Set(-1) can be repeated.
  return result == ERROR_SUCCESS || (remove && result == ERROR_FILE_NOT_FOUND);
}
}  // namespace

AppsThemeSetting::AppsThemeSetting() {
  DWORD size = sizeof saved_;
  had_ = RegGetValueA(HKEY_CURRENT_USER, PersonalizeKey, ValueName, RRF_RT_REG_DWORD, nullptr,
                      &saved_, &size) == ERROR_SUCCESS;
}

AppsThemeSetting::~AppsThemeSetting() {
  Set(had_ ? static_cast<int>(saved_) : -1);
}

bool AppsThemeSetting::Set(int value) {
  const DWORD data = static_cast<DWORD>(value);
  // For -1 the data is 0xFFFFFFFF, but the remove flag keeps it from being written.
  return Write(REG_DWORD, &data, sizeof data, value < 0);
}

bool AppsThemeSetting::SetText(const char* text) {
  // REG_SZ sizes include the terminating null: "abc" is written as 4 bytes.
  return Write(REG_SZ, text, static_cast<DWORD>(std::strlen(text)) + 1, false);
}
