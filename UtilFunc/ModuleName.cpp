#include "ModuleName.h"

#include <windows.h>

namespace MenuDemo {

namespace {
// MAX_PATH plus one, as the module file name is read into a fixed buffer.
constexpr DWORD ModuleNameBufferSize = 261;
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
  char buffer[ModuleNameBufferSize];
  const DWORD length = GetModuleFileNameA(nullptr, buffer, ModuleNameBufferSize);
  return BaseNameOf(std::string(buffer, length));
}

}  // namespace MenuDemo
