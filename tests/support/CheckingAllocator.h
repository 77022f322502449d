// A checking replacement of the global operator new and delete, linked
// into every test executable (never into the product). Fresh blocks are
// filled with FreshByte, freed blocks with FreedByte, and freed blocks are
// held back from reuse for a while. A use after free then reads poison and
// fails loudly instead of passing by luck; a write after free or a second
// delete ends the process with a message on stderr.
#pragma once

#include <cstddef>

namespace CheckingAllocator {

constexpr unsigned char FreshByte = 0xCD;
constexpr unsigned char FreedByte = 0xDD;

// Blocks held back at most, and bytes held back at most.
constexpr std::size_t QuarantineBlocks = 8192;
constexpr std::size_t QuarantineBytes = 16u << 20;

struct Figures {
  std::size_t allocations;
  std::size_t releases;
  std::size_t liveBlocks;
  std::size_t liveBytes;
  std::size_t quarantinedBlocks;
};
Figures Current();

// Releases every held-back block, checking each for writes after free.
void FlushQuarantine();

}  // namespace CheckingAllocator
