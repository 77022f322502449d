// The program's own operator new (app/ProgramAllocator.cpp) in a program
// that asks for more memory than any process can have, as the first thing
// it does: the request must end the process with the out-of-memory exit
// code, not return, not abort.
#include <cstddef>
#include <cstdint>
#include <new>

int main() {
  // More than half the address space: no allocator can hand it out. Read
  // at run time, so that the compiler does not refuse the size itself.
  volatile std::size_t size = SIZE_MAX / 2 + 1;
  void* block = ::operator new(size);
  // Not reached; if it were, 0 would read as a normal exit.
  ::operator delete(block);
  return 0;
}
