#include <MenuDemo/Refusal.h>

#include <MenuDemo/Platform.h>

namespace MenuDemo {

namespace {
constexpr int LineBytes = 256;

// Appends text at `at`, keeping room for the closing NUL; the new end.
int Append(char* line, int at, const char* text) {
  while (text && *text && at < LineBytes - 1) line[at++] = *text++;
  return at;
}
}  // namespace

void WriteRefusal(const char* operation, const char* reason) {
  // Built by hand: a formatting function would bring the C library's whole
  // printf into every program that can refuse anything. One call per line:
  // a debugger shows each call as it comes.
  char line[LineBytes];
  int at = Append(line, 0, "MenuDemo: ");
  if (operation) {
    at = Append(line, at, operation);
    at = Append(line, at, " ");
  }
  at = Append(line, at, "refused: ");
  at = Append(line, at, reason);
  at = Append(line, at, "\n");
  line[at] = '\0';
  OutputDebugStringA(line);
}

bool Refuse(const char* operation, const char* reason, unsigned long error) {
  WriteRefusal(operation, reason);
  // The debug output may change the last error: the refusal's goes last.
  SetLastError(error);
  return false;
}

bool Refuse(const char* operation, const char* reason) {
  return Refuse(operation, reason, ERROR_INVALID_PARAMETER);
}

}  // namespace MenuDemo
