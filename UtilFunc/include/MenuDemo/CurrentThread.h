/// \file
/// The calling thread's identifier and its process's, read where the
/// platform's GetCurrentThreadId and GetCurrentProcessId read them, in the
/// thread's environment block: one instruction each, with no call, no
/// import and no relocation at the places that ask.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstdint>

namespace MenuDemo {

/// Where the thread's environment block keeps its client identifier (the
/// process's identifier, then the thread's, each pointer-sized), as an
/// offset from the block's segment: right after the block's NT_TIB and its
/// environment pointer.
#ifdef _WIN64
constexpr std::uintptr_t ClientIdOffset = 0x40;
#else
constexpr std::uintptr_t ClientIdOffset = 0x20;
#endif
static_assert(sizeof(NT_TIB) + sizeof(void*) == ClientIdOffset, "the thread block's client id");

/// The identifier at `offset` in the calling thread's environment block;
/// identifiers fit 32 bits, the low half of their pointer-sized field.
template <std::uintptr_t offset>
DWORD ThreadBlockIdentifier() {
  DWORD value;
#ifdef _WIN64
  __asm__("movl %%gs:%c1, %0" : "=r"(value) : "i"(offset));
#else
  __asm__("movl %%fs:%c1, %0" : "=r"(value) : "i"(offset));
#endif
  return value;
}

/// GetCurrentThreadId's answer.
inline DWORD CurrentThreadId() {
  return ThreadBlockIdentifier<ClientIdOffset + sizeof(void*)>();
}

/// GetCurrentProcessId's answer.
inline DWORD CurrentProcessId() {
  return ThreadBlockIdentifier<ClientIdOffset>();
}

}  // namespace MenuDemo
