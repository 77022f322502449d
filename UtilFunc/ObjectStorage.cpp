#include <MenuDemo/ObjectStorage.h>

#include <MenuDemo/Refusal.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace MenuDemo {

namespace {

// The mark sits just before the object: a stamp that only this address
// gives, so that bytes of another object, or stale ones of a freed block,
// are not taken for it. The header keeps the object as aligned as the
// global operator new's blocks are.
struct Header {
  std::uintptr_t stamp;
};
constexpr std::size_t HeaderBytes = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
static_assert(HeaderBytes >= sizeof(Header), "the mark fits before the object");
constexpr std::uintptr_t StampKey = static_cast<std::uintptr_t>(0x4D656E75446D6F4FULL);

std::uintptr_t StampFor(const void* object) {
  return StampKey ^ reinterpret_cast<std::uintptr_t>(object);
}

Header* HeaderOf(const void* object) {
  return reinterpret_cast<Header*>(
      const_cast<char*>(static_cast<const char*>(object) - sizeof(Header)));
}

// Whether the bytes [from, to) may be read: the object may be anywhere,
// and what lies before it need not be mapped at all.
bool Readable(const void* from, const void* to) {
  const char* at = static_cast<const char*>(from);
  while (at < static_cast<const char*>(to)) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(at, &region, sizeof region) != sizeof region) return false;
    if (region.State != MEM_COMMIT) return false;
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    if (!(region.Protect & readable) || (region.Protect & (PAGE_GUARD | PAGE_NOACCESS))) {
      return false;
    }
    at = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
  }
  return true;
}

}  // namespace

void* NewOwnedObject(std::size_t size) {
  char* const block = static_cast<char*>(::operator new(size + HeaderBytes));
  void* const object = block + HeaderBytes;
  HeaderOf(object)->stamp = StampFor(object);
  return object;
}

void DeleteOwnedObject(void* object) noexcept {
  if (!object) return;
  // A later object at this address, made some other way, must not pass.
  HeaderOf(object)->stamp = 0;
  ::operator delete(static_cast<char*>(object) - HeaderBytes);
}

bool IsOwnedObject(const void* object) {
  if (!object) return false;
  const Header* const header = HeaderOf(object);
  if (!Readable(header, object)) return false;
  // Whatever lies there is read as bytes: it may be part of another object.
  std::uintptr_t stamp = 0;
  std::memcpy(&stamp, header, sizeof stamp);
  return stamp == StampFor(object);
}

void ReportRefusal(const char* rule, unsigned long error) {
  Refuse(nullptr, rule, error);
}

void ReportNotOwned(const char* operation) {
  // Aligned as text: left to itself the compiler pads a large array out to
  // a wider alignment.
  alignas(1) static constexpr char reason[] =
      "the object is made with new of its own class, not on a stack, in static storage or "
      "inside another object";
  Refuse(operation, reason, ERROR_INVALID_ADDRESS);
}

}  // namespace MenuDemo
