#include <MenuDemo/Refusal.h>

#include <MenuDemo/Platform.h>

#include <cstdio>

namespace MenuDemo {

bool Refuse(const char* operation, const char* reason) {
  // One call per line: a debugger shows each call as it comes.
  char line[256];
  std::snprintf(line, sizeof line, "MenuDemo: %s refused: %s\n", operation, reason);
  OutputDebugStringA(line);
  return false;
}

}  // namespace MenuDemo
