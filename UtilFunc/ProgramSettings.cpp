// The program's settings in the registry, in an object of their own: a
// program that keeps none does not import the registry's calls.
#include <MenuDemo/ProgramSettings.h>

#include <MenuDemo/Refusal.h>

namespace MenuDemo {

namespace {

constexpr const char* SoftwareKey = "Software\\";
constexpr std::size_t MostProgramName = 200;

// "Software\<program>" into `path`; false for a name that is empty or too long.
bool KeyPath(const char* program, char (&path)[MostProgramName + 16]) {
  if (!program || !*program) return false;
  std::size_t at = 0;
  for (const char* part = SoftwareKey; *part; ++part) path[at++] = *part;
  std::size_t length = 0;
  for (; program[length]; ++length) {
    if (length == MostProgramName) return false;
    path[at++] = program[length];
  }
  path[at] = '\0';
  return true;
}

}  // namespace

bool ReadSetting(const char* program, const char* name, TText& text) {
  char path[MostProgramName + 16];
  if (!KeyPath(program, path) || !name || !*name) return false;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  DWORD type = 0;
  DWORD size = 0;
  bool read = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              (type == REG_SZ || type == REG_MULTI_SZ) && size <= MostSettingText;
  char* const value = read ? new char[size + 2] : nullptr;
  if (read) {
    // The value may change between the two calls: only what fits is taken.
    DWORD got = size;
    read = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &got) ==
               ERROR_SUCCESS &&
           got <= size && (type == REG_SZ || type == REG_MULTI_SZ);
    size = got;
  }
  RegCloseKey(key);
  if (read) {
    // A value need not end in its zeros.
    value[size] = value[size + 1] = '\0';
    std::size_t length = 0;
    if (type == REG_SZ) {
      while (value[length]) ++length;
    } else {
      // Each string's zero becomes the end of a line, up to the empty one.
      while (length < size && value[length]) {
        while (value[length]) ++length;
        value[length++] = '\n';
      }
    }
    text = TText(value, length);
  }
  delete[] value;
  return read;
}

bool WriteSetting(const char* program, const char* name, const char* text) {
  char path[MostProgramName + 16];
  if (!KeyPath(program, path) || !name || !*name) return Refuse("WriteSetting", "no name");
  std::size_t length = 0;
  if (text) {
    while (text[length] && length <= MostSettingText) ++length;
  }
  if (length > MostSettingText) return Refuse("WriteSetting", "longer than MostSettingText");
  // Every line and its zero, and the list's closing zero.
  char* const value = new char[length + 2];
  std::size_t at = 0;
  for (std::size_t from = 0; from < length;) {
    std::size_t end = from;
    while (end < length && text[end] != '\n') ++end;
    std::size_t last = end;
    if (last > from && text[last - 1] == '\r') --last;
    if (last > from) {
      for (std::size_t each = from; each < last; ++each) value[at++] = text[each];
      value[at++] = '\0';
    }
    from = end + 1;
  }
  value[at++] = '\0';
  HKEY key = nullptr;
  bool written = RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                 &key, nullptr) == ERROR_SUCCESS;
  if (written) {
    written = RegSetValueExA(key, name, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(value),
                             static_cast<DWORD>(at)) == ERROR_SUCCESS;
    RegCloseKey(key);
  }
  delete[] value;
  return written;
}

}  // namespace MenuDemo
