#include "ModuleName.h"

#include <windows.h>

#include <algorithm>

namespace MenuDemo {

namespace {
// MAX_PATH plus one: every path of the system's usual length fits in an
// ANSI code page with one byte per character.
constexpr DWORD ModuleNameBufferSize = 261;
// The longest path the system knows, 32767 UTF-16 units, takes at most
// three bytes per unit in UTF-8, the program's code page.
constexpr DWORD LongestModuleName = 32767 * 3 + 1;
}  // namespace

bool StripLeadingDirectory(std::string& text) {
  const std::string::size_type backslash = text.find('\\');
  if (backslash == std::string::npos) return false;
  text.erase(0, backslash + 1);
  return true;
}

std::string BaseNameOf(std::string path) {
  while (StripLeadingDirectory(path)) {
  }
  // Without a dot the whole name stays: it becomes a class name and a
  // caption, and neither should be empty for an ordinary file name.
  const std::string::size_type dot = path.find('.');
  if (dot != std::string::npos) path.erase(dot);
  return path;
}

std::string ModuleBaseName() {
  // In UTF-8 a path of fewer than MAX_PATH characters can need up to three
  // times as many bytes. A call that fills the buffer was cut short, so it
  // is made again with a larger one: the name at the end is never cut.
  std::string path;
  DWORD size = ModuleNameBufferSize;
  for (;;) {
    path.assign(size, '\0');
    const DWORD length = GetModuleFileNameA(nullptr, &path[0], size);
    path.resize(length);
    if (length < size || size == LongestModuleName) break;
    size = std::min(size * 2, LongestModuleName);
  }
  return BaseNameOf(path);
}

}  // namespace MenuDemo
