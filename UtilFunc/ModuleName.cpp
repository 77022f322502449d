#include "ModuleName.h"

#include <windows.h>

#include <cstring>

namespace MenuDemo {

namespace {
// MAX_PATH plus one, as the module file name is read into a fixed buffer.
constexpr DWORD ModuleNameBufferSize = 261;
}

bool StripLeadingDirectory(TText& text) {
  const char* backslash = std::strchr(text.c_str(), '\\');
  if (!backslash) return false;
  text = TText(backslash + 1);
  return true;
}

TText BaseNameOf(const char* path) {
  TText name(path);
  while (StripLeadingDirectory(name)) {
  }
  // Without a dot the whole name stays: it becomes a class name and a
  // caption, and neither should be empty for an ordinary file name.
  const char* dot = std::strchr(name.c_str(), '.');
  if (!dot) return name;
  return TText(name.c_str(), static_cast<std::size_t>(dot - name.c_str()));
}

TText ModuleBaseName() {
  char buffer[ModuleNameBufferSize];
  const DWORD length = GetModuleFileNameA(nullptr, buffer, ModuleNameBufferSize);
  return BaseNameOf(TText(buffer, length).c_str());
}

}  // namespace MenuDemo
