// The program's operator new and delete: the C runtime's heap, and no
// exception when it runs out. The C++ library's own operator new throws
// std::bad_alloc, and that one throw links the whole exception and
// unwinding support into a program that is built without exceptions.
// The program alone has these: tests keep their checking allocator.
#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
  if (void* block = std::malloc(size != 0 ? size : 1)) return block;
  // As the C++ library does when it is built without exceptions.
  std::abort();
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
