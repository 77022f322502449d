// The program's operator new and delete: the C runtime's heap, and no
// exception when it runs out. The C++ library's own operator new throws
// std::bad_alloc, and that one throw links the whole exception and
// unwinding support into a program that is built without exceptions.
// The program alone has these: tests keep their checking allocator.
#include <windows.h>

#include <cstdlib>
#include <new>

#include "Application.h"

namespace {

constexpr char Program[] = "MenuDemo: out of memory: ";
constexpr char Bytes[] = " bytes could not be allocated; exit code ";

// Appends text at `at` and returns the new end; nothing beyond `end`.
char* Append(char* at, const char* end, const char* text) {
  while (*text && at < end) *at++ = *text++;
  return at;
}

char* AppendNumber(char* at, const char* end, std::size_t number) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  while (count > 0 && at < end) *at++ = digits[--count];
  return at;
}

// Says what happened on the debug output and the standard error, then ends
// the process with its own exit code. Nothing here allocates: there is no
// memory to be had, and a handler halfway through its work must not go on.
[[noreturn, gnu::cold]] void EndForWantOfMemory(std::size_t size) {
  char line[128];
  const char* end = line + sizeof line - 3;
  char* at = Append(line, end, Program);
  at = AppendNumber(at, end, size);
  at = Append(at, end, Bytes);
  at = AppendNumber(at, end, static_cast<std::size_t>(OutOfMemoryExitCode));
  *at++ = '\r';
  *at++ = '\n';
  *at = '\0';
  OutputDebugStringA(line);
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error && error != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(error, line, static_cast<DWORD>(at - line), &written, nullptr);
  }
  // No static destructors: they would tear down windows whose handlers
  // are still on the stack.
  std::_Exit(OutOfMemoryExitCode);
}

}  // namespace

// Out of line: operator new[] calls it rather than holding a copy.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (void* block = std::malloc(size != 0 ? size : 1)) return block;
  EndForWantOfMemory(size);
}

void* operator new[](std::size_t size) {
  return ::operator new(size);
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete[](void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
