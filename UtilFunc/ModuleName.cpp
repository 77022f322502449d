#include <MenuDemo/ModuleName.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace MenuDemo {

namespace {
// MAX_PATH plus one: every path of the system's usual length fits in an
// ANSI code page with one byte per character.
constexpr DWORD ModuleNameBufferSize = 261;
// The longest path the system knows, 32767 UTF-16 units, takes at most
// three bytes per unit in UTF-8, the program's code page.
constexpr DWORD LongestModuleName = 32767 * 3 + 1;
// Bytes of the longest UTF-8 character. A name cut at a character boundary
// may end up to three bytes before the end of the buffer, not at it.
constexpr DWORD LongestCharacter = 4;
}  // namespace

bool StripLeadingDirectory(TText& text) {
  const char* backslash = std::strchr(text.c_str(), '\\');
  if (!backslash) return false;
  text = TText(backslash + 1);
  return true;
}

TText BaseNameOf(const char* path) {
  if (!path) return TText();
  // Only what follows the last backslash is the file's name: the same as
  // stripping one leading directory after another, without a copy each.
  const char* backslash = std::strrchr(path, '\\');
  const char* name = backslash ? backslash + 1 : path;
  // Without a dot, or with the dot first (.menudemo.exe), the whole name
  // stays: it becomes a class name and a caption, and an empty one would
  // leave the program without a window.
  const char* dot = std::strchr(name, '.');
  if (!dot || dot == name) return TText(name);
  return TText(name, static_cast<std::size_t>(dot - name));
}

TText ModuleBaseName() {
  // In UTF-8 a path of fewer than MAX_PATH characters can need up to three
  // times as many bytes. A call that fills the buffer, or all but the last
  // bytes of a character, may have been cut short, so it is made again
  // with a larger one: the name at the end is never cut.
  DWORD size = ModuleNameBufferSize;
  for (;;) {
    const std::unique_ptr<char[]> path(new char[size]);
    const DWORD length = GetModuleFileNameA(nullptr, path.get(), size);
    if (length + LongestCharacter < size || size == LongestModuleName) {
      // A name cut short at the buffer's end may lack its terminator.
      path[length < size ? length : size - 1] = '\0';
      return BaseNameOf(path.get());
    }
    size = std::min(size * 2, LongestModuleName);
  }
}

}  // namespace MenuDemo
