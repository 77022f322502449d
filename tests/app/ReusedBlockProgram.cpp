// A program without the tests' checking allocator, where a freed block comes
// back as it was left: a window object is made with its own new and deleted,
// and its block, taken again with the global operator new, holds an object
// made another way (inside a block of the program's own) at the same
// address. CreateAndShow must refuse that one: nothing of the first object
// may vouch for it. The exit code says what the program found.
//
// Its operator new is the C runtime's heap, or with the argument "pool" a
// pool of the kind many programs link in, which keeps freed blocks of each
// size on a list linked through their first pointer and gives the last one
// back first. The platform's heap links its free blocks through their first
// two pointers, which on a 64-bit build cover the bytes just before the
// object: there only the pool leaves them as they were.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include <MenuDemo/TAPIWindow.h>

namespace {

enum ReuseCode : int {
  Refused = 0,
  BlockNotReused = 2,       // the allocator gave another block: nothing shown
  AllocatorOverwrites = 3,  // it writes freed blocks itself, which hides a stale mark
  Accepted = 4,             // the object made another way was taken as the layer's own
  WrongError = 5,           // refused without the error its contract names
};

// How far before its object the layer's block starts: as aligned as the
// global operator new's blocks.
constexpr std::size_t Lead = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t BlockBytes = sizeof(MenuDemo::TAPIWindow) + Lead;
constexpr unsigned char Pattern = 0x5A;

// The pool: each block has a head of its own before it, which holds its
// size; a freed block joins the list of its size, linked through its first
// bytes. The head takes Lead bytes, so that a block is as aligned as the
// C runtime's are.
struct PoolHead {
  std::size_t size;
  unsigned char rest[Lead - sizeof(std::size_t)];
};
struct FreeBlock {
  FreeBlock* next;
};
constexpr std::size_t PoolLists = 64;  // sizes up to 64 steps of the alignment
FreeBlock* freeBlocks[PoolLists] = {};

// Read once, at the first allocation: every block of the process is of one
// kind.
bool Pooled() {
  static const bool pooled = std::strstr(GetCommandLineA(), " pool") != nullptr;
  return pooled;
}

std::size_t ListOf(std::size_t size) {
  return (size + Lead - 1) / Lead;
}

// Whether a freed block of that size comes back to the next request with
// the bytes before the object as they were: else this program could show
// nothing.
bool AllocatorLeavesFreedBytes() {
  auto* const block = static_cast<unsigned char*>(::operator new(BlockBytes));
  std::memset(block, Pattern, BlockBytes);
  ::operator delete(block);
  auto* const again = static_cast<unsigned char*>(::operator new(BlockBytes));
  bool kept = again == block;
  for (std::size_t at = Lead - sizeof(std::uintptr_t); kept && at < Lead; ++at) {
    kept = again[at] == Pattern;
  }
  ::operator delete(again);
  return kept;
}

}  // namespace

void* operator new(std::size_t size) {
  void* block = nullptr;
  if (!Pooled()) {
    block = std::malloc(size ? size : 1);
  } else if (ListOf(size) < PoolLists && freeBlocks[ListOf(size)]) {
    FreeBlock* const reused = freeBlocks[ListOf(size)];
    freeBlocks[ListOf(size)] = reused->next;
    block = reused;
  } else if (auto* const head =
                 static_cast<PoolHead*>(std::malloc(sizeof(PoolHead) + ListOf(size) * Lead))) {
    head->size = size;
    block = head + 1;
  }
  if (!block) ExitProcess(ERROR_NOT_ENOUGH_MEMORY);
  return block;
}

void operator delete(void* block) noexcept {
  if (!block) return;
  if (!Pooled()) return std::free(block);
  PoolHead* const head = static_cast<PoolHead*>(block) - 1;
  if (ListOf(head->size) >= PoolLists) return std::free(head);
  auto* const freed = static_cast<FreeBlock*>(block);
  freed->next = freeBlocks[ListOf(head->size)];
  freeBlocks[ListOf(head->size)] = freed;
}

void operator delete(void* block, std::size_t) noexcept {
  ::operator delete(block);
}

int main() {
  if (!AllocatorLeavesFreedBytes()) return AllocatorOverwrites;
  auto* const first = new MenuDemo::TAPIWindow(nullptr, "ReusedBlockProgram");
  char* const firstBlock = reinterpret_cast<char*>(first) - Lead;
  delete first;  // never shown: its program's to delete
  char* const block = static_cast<char*>(::operator new(BlockBytes));
  if (block != firstBlock) return BlockNotReused;
  auto* const other = ::new (block + Lead) MenuDemo::TAPIWindow(nullptr, "ReusedBlockProgram");
  SetLastError(0);
  const bool shown = other->CreateAndShow();
  const DWORD error = GetLastError();
  if (shown) return Accepted;
  other->~TAPIWindow();
  ::operator delete(block);
  return error == ERROR_INVALID_ADDRESS ? Refused : WrongError;
}
