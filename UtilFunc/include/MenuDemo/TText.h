/// \file
/// Text owned by whoever holds it.
#pragma once

#include <cstddef>

namespace MenuDemo {

/// Whether two NUL-terminated texts have the same characters; a null text
/// counts as empty. The layer's own comparison: the C library's would be
/// one more import in every program.
bool SameText(const char* one, const char* other);

/// Text owned by whoever holds it: a NUL-terminated copy on the heap. The
/// layer keeps its own rather than the C++ library's string, whose support
/// code (exceptions and unwinding) would be most of the program's size.
/// Every copy is a copy of the characters; none shares them.
class TText {
 public:
  /// Empty text.
  TText() = default;
  /// A copy of text; null counts as empty.
  /// Implicit, so that literals and c_str() results stand in for text.
  TText(const char* text);
  /// A copy of the first `length` characters; null or 0 gives empty text.
  TText(const char* text, std::size_t length);
  /// A copy of other's characters.
  TText(const TText& other);
  /// Takes other's characters; other is left empty.
  TText(TText&& other) noexcept;
  /// Replaces the text with a copy of other's.
  TText& operator=(const TText& other);
  /// Replaces the text with other's characters; other is left empty.
  TText& operator=(TText&& other) noexcept;
  /// Releases the characters.
  ~TText();

  /// The characters, NUL-terminated; valid until the text changes or goes.
  /// Never null: empty text is an empty string.
  const char* c_str() const { return characters_ ? characters_ : ""; }
  /// The number of characters (bytes), without the NUL.
  std::size_t Length() const { return length_; }

  /// Whether the characters equal other's; a null other counts as empty.
  friend bool operator==(const TText& text, const char* other);
  /// The same as text == other.
  friend bool operator==(const char* other, const TText& text) { return text == other; }
  /// The opposite of text == other.
  friend bool operator!=(const TText& text, const char* other) { return !(text == other); }

 private:
  char* characters_ = nullptr;  // owned; length_ characters and a NUL, or null when empty
  std::size_t length_ = 0;
};

}  // namespace MenuDemo
