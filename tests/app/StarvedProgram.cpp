// The program's own operator new (app/ProgramAllocator.cpp) in a program
// that asks for more memory than any process can have, as the first thing
// it does: the request must end the process with the out-of-memory exit
// code, not return, not abort, and say so on the standard error.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>

int main(int argc, char** argv) {
  // A path given: the standard error goes to that file, for the test to
  // read the line the program writes there.
  if (argc > 1) {
    const HANDLE file = CreateFileA(argv[1], GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || !SetStdHandle(STD_ERROR_HANDLE, file)) return 4;
  }
  // More than half the address space: no allocator can hand it out. Read
  // at run time, so that the compiler does not refuse the size itself.
  volatile std::size_t size = SIZE_MAX / 2 + 1;
  void* block = ::operator new(size);
  // Not reached; if it were, 0 would read as a normal exit.
  ::operator delete(block);
  return 0;
}
