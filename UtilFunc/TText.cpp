/*
 * Owns a terminated copy of a text together with its length. An empty or null source allocates
 * nothing, and a move leaves its source empty, so each buffer has one owner to delete it.
 */
#include <MenuDemo/TText.h>

#include <cstring>

namespace MenuDemo {

TText::TText(const char* text) : TText(text, text ? std::strlen(text) : 0) {}

TText::TText(const char* text, std::size_t length) {
  if (!text || length == 0) return;
  characters_ = new char[length + 1];
  std::memcpy(characters_, text, length);
  characters_[length] = '\0';
  length_ = length;
}

TText::TText(const TText& other) : TText(other.characters_, other.length_) {}

TText::TText(TText&& other) noexcept : characters_(other.characters_), length_(other.length_) {
  other.characters_ = nullptr;
  other.length_ = 0;
}

TText& TText::operator=(const TText& other) {
  // The copy is complete before the old text is released: if the allocation throws, this object
  // keeps its text.
  if (this != &other) *this = TText(other);
  return *this;
}

TText& TText::operator=(TText&& other) noexcept {
  if (this != &other) {
    delete[] characters_;
    characters_ = other.characters_;
    length_ = other.length_;
    other.characters_ = nullptr;
    other.length_ = 0;
  }
  return *this;
}

TText::~TText() {
  delete[] characters_;
}

bool SameText(const char* one, const char* other) {
  if (!one) one = "";
  if (!other) other = "";
  while (*one && *one == *other) {
    ++one;
    ++other;
  }
  // Equal only if both ended together: "ab" against "abc" compares the terminator with 'c'.
  return *one == *other;
}

bool operator==(const TText& text, const char* other) {
  return SameText(text.c_str(), other);
}

}  // namespace MenuDemo
