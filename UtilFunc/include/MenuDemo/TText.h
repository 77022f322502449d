// Text owned by whoever holds it: a NUL-terminated copy on the heap. The
// layer keeps its own rather than the C++ library's string, whose support
// code (exceptions and unwinding) would be most of the program's size.
#pragma once

#include <cstddef>

namespace MenuDemo {

class TText {
 public:
  TText() = default;
  // A copy of text; null counts as empty.
  // Implicit, so that literals and c_str() results stand in for text.
  TText(const char* text);
  // A copy of the first `length` characters.
  TText(const char* text, std::size_t length);
  TText(const TText& other);
  TText(TText&& other) noexcept;
  TText& operator=(const TText& other);
  TText& operator=(TText&& other) noexcept;
  ~TText();

  // Never null: empty text is an empty string.
  const char* c_str() const { return characters_ ? characters_ : ""; }
  std::size_t Length() const { return length_; }

  friend bool operator==(const TText& text, const char* other);
  friend bool operator==(const char* other, const TText& text) { return text == other; }
  friend bool operator!=(const TText& text, const char* other) { return !(text == other); }

 private:
  char* characters_ = nullptr;  // owned; length_ characters and a NUL, or null when empty
  std::size_t length_ = 0;
};

}  // namespace MenuDemo
