/*
 * Replaces the global operator new and delete so that misuse of a block is caught when it is freed
 * or leaves quarantine. The new forms go through Allocate, which puts a Header before the block,
 * fills it and counts it. The delete forms go through Free, which checks the magic, poisons the
 * payload and queues the block in a ring. Memory returns to the process heap through EvictOldest
 * and Release, which first look for writes into the poison. The counters and the ring change only
 * under Lock.
 */
#include "CheckingAllocator.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

using CheckingAllocator::FreedByte;
using CheckingAllocator::FreshByte;

constexpr std::uint32_t LiveMagic = 0x4C495645;   // "LIVE"
constexpr std::uint32_t FreedMagic = 0x44454144;  // "DEAD"
constexpr std::size_t MinimumAlignment = 16;

// Sits right in front of every block handed out.
struct alignas(MinimumAlignment) Header {
  // The address HeapAlloc returned, which HeapFree needs; alignment can put it some bytes before
  // the header.
  void* raw;
  std::size_t size;
  std::uint32_t magic;
};

// Operator new can run before any static constructor: plain zero-initialised
// state and a spin lock built on an interlocked word.
volatile LONG lockWord = 0;
// A ring: the entries start at quarantineHead, fill quarantineCount slots and wrap at the end of
// the array.
Header* quarantine[CheckingAllocator::QuarantineBlocks];
std::size_t quarantineHead = 0;  // oldest entry
std::size_t quarantineCount = 0;
std::size_t quarantineBytes = 0;
std::size_t allocations = 0;
std::size_t releases = 0;
std::size_t liveBytes = 0;

// Spins until the word was 0. It is not recursive: code that holds it must not reach operator new
// or delete, or the thread waits for itself.
struct Lock {
  Lock() {
    while (InterlockedExchange(&lockWord, 1) != 0) Sleep(0);
  }
  ~Lock() { InterlockedExchange(&lockWord, 0); }
};

// Builds its message in a stack buffer, so reporting needs no operator new while the lock is held.
[[noreturn]] void Fail(const char* what, const Header* header) {
  char text[160];
  const int length =
      std::snprintf(text, sizeof text, "checking allocator: %s (block of %lu bytes at %p)\n", what,
                    static_cast<unsigned long>(header->size), static_cast<const void*>(header + 1));
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
  TerminateProcess(GetCurrentProcess(), 0xDEAD);
  for (;;) {
  }
}

unsigned char* Payload(Header* header) {
  return reinterpret_cast<unsigned char*>(header + 1);
}

// Called with the lock held.
void Release(Header* header) {
  const unsigned char* bytes = Payload(header);
  // Free filled the payload with FreedByte, so a byte that differs was written afterwards.
  for (std::size_t index = 0; index < header->size; ++index) {
    if (bytes[index] != FreedByte) Fail("write after free", header);
  }
  HeapFree(GetProcessHeap(), 0, header->raw);
}

void EvictOldest() {
  Header* oldest = quarantine[quarantineHead];
  quarantineHead = (quarantineHead + 1) % CheckingAllocator::QuarantineBlocks;
  --quarantineCount;
  quarantineBytes -= oldest->size;
  Release(oldest);
}

void* Allocate(std::size_t size, std::size_t alignment) {
  if (alignment < MinimumAlignment) alignment = MinimumAlignment;
  void* raw = HeapAlloc(GetProcessHeap(), 0, size + sizeof(Header) + alignment);
  if (!raw) return nullptr;
  auto start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(Header);
  // Rounds up to a multiple of alignment, which must be a power of two for the mask to work. With
  // a 32-byte header, raw 0x1010 and alignment 64, start goes from 0x1030 to 0x1040 and the header
  // lies at 0x1020.
  start = (start + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
  Header* header = reinterpret_cast<Header*>(start) - 1;
  header->raw = raw;
  header->size = size;
  header->magic = LiveMagic;
  std::memset(Payload(header), FreshByte, size);
  Lock lock;
  ++allocations;
  liveBytes += size;
  return Payload(header);
}

void Free(void* pointer) {
  if (!pointer) return;
  Header* header = static_cast<Header*>(pointer) - 1;
  Lock lock;
  // Tested first, so that a block still in quarantine is reported as deleted twice and not as
  // foreign.
  if (header->magic == FreedMagic) Fail("second delete", header);
  if (header->magic != LiveMagic) Fail("delete of a block it did not allocate", header);
  header->magic = FreedMagic;
  std::memset(Payload(header), FreedByte, header->size);
  ++releases;
  liveBytes -= header->size;
  // Makes room for one more slot and for this block's bytes. A block larger than QuarantineBytes
  // empties the ring and is then held alone.
  while (quarantineCount > 0 &&
         (quarantineCount == CheckingAllocator::QuarantineBlocks ||
          quarantineBytes + header->size > CheckingAllocator::QuarantineBytes)) {
    EvictOldest();
  }
  // With head 8190 and count 3, the slot is 8193 % 8192 = 1.
  quarantine[(quarantineHead + quarantineCount) % CheckingAllocator::QuarantineBlocks] = header;
  ++quarantineCount;
  quarantineBytes += header->size;
}

void* AllocateOrDie(std::size_t size, std::size_t alignment) {
  void* pointer = Allocate(size, alignment);
  if (!pointer) {
    Header none{nullptr, size, 0};
    Fail("out of memory", &none);
  }
  return pointer;
}

}  // namespace

namespace CheckingAllocator {

Figures Current() {
  Lock lock;
  return {allocations, releases, allocations - releases, liveBytes, quarantineCount};
}

void FlushQuarantine() {
  Lock lock;
  while (quarantineCount > 0) EvictOldest();
}

}  // namespace CheckingAllocator

// Ends the process when memory runs out, where the standard form would throw std::bad_alloc.
void* operator new(std::size_t size) {
  return AllocateOrDie(size, MinimumAlignment);
}
void* operator new[](std::size_t size) {
  return AllocateOrDie(size, MinimumAlignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, MinimumAlignment);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, MinimumAlignment);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrDie(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrDie(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* pointer) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer) noexcept {
  Free(pointer);
}
// The size is not needed here: the header holds it, along with the address to give back.
void operator delete(void* pointer, std::size_t) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  Free(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
  Free(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
  Free(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept {
  Free(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
  Free(pointer);
}
