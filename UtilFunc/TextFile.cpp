// A program's settings in a file of its choosing.
#include <MenuDemo/ProgramSettings.h>

namespace MenuDemo {

bool ReadTextFile(const char* path, TText& text) {
  if (!path) return false;
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool read = GetFileSizeEx(file, &size) && size.QuadPart <= static_cast<LONGLONG>(MostSettingText);
  const DWORD length = read ? static_cast<DWORD>(size.QuadPart) : 0;
  char* const bytes = new char[length + 1];
  DWORD got = 0;
  read = read && ReadFile(file, bytes, length, &got, nullptr) && got == length;
  CloseHandle(file);
  for (DWORD at = 0; read && at < length; ++at) read = bytes[at] != '\0';
  if (read) text = TText(bytes, length);
  delete[] bytes;
  return read;
}

bool WriteTextFile(const char* path, const char* text) {
  if (!path) return false;
  std::size_t length = 0;
  while (text && text[length] && length <= MostSettingText) ++length;
  if (length > MostSettingText) return false;
  const HANDLE file =
      CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole =
      (length == 0 || WriteFile(file, text, static_cast<DWORD>(length), &written, nullptr)) &&
      written == length;
  return CloseHandle(file) && whole;
}

}  // namespace MenuDemo
