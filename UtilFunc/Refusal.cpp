#include <MenuDemo/Refusal.h>

#include <cstring>

namespace MenuDemo {

namespace {
constexpr char Prefix[] = "MenuDemo: refused: ";
constexpr std::size_t LineBytes = 512;
}  // namespace

void SayRefused(const char* rule, DWORD error) {
  // One line in one call, so that a debugger shows it whole; cut to fit.
  char line[LineBytes];
  const std::size_t prefix = sizeof Prefix - 1;
  std::size_t length = std::strlen(rule);
  if (length > LineBytes - prefix - 2) length = LineBytes - prefix - 2;
  std::memcpy(line, Prefix, prefix);
  std::memcpy(line + prefix, rule, length);
  line[prefix + length] = '\n';
  line[prefix + length + 1] = '\0';
  OutputDebugStringA(line);
  SetLastError(error);
}

}  // namespace MenuDemo
