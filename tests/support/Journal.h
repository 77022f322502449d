// Who was called with which message, in order: the one record that dispatch
// and lifetime tests compare with an expected table. It lives outside the
// objects under test, so it can be read after they are gone.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

struct JournalRow {
  std::string who;
  UINT message;

  bool operator==(const JournalRow& other) const {
    return who == other.who && message == other.message;
  }
  bool operator!=(const JournalRow& other) const { return !(*this == other); }
};

class Journal {
 public:
  // Rows that stand for no message; real message numbers end at 0xFFFF.
  static constexpr UINT Destroyed = 0xFFFFFFFFu;  // a destructor ran
  static constexpr UINT Called = 0xFFFFFFFEu;     // a procedure ran that takes no message

  void Add(const std::string& who, UINT message) { rows_.push_back({who, message}); }
  void Clear() { rows_.clear(); }
  /// Room for `rows` rows, kept by Clear: the rows added meanwhile take no
  /// block from the heap (names of up to 15 characters), so a test can
  /// count the heap's blocks around code that journals.
  void Reserve(std::size_t rows) { rows_.reserve(rows); }

  const std::vector<JournalRow>& Rows() const { return rows_; }
  bool Empty() const { return rows_.empty(); }
  std::size_t Size() const { return rows_.size(); }
  // How many rows say exactly this.
  int Count(const std::string& who, UINT message) const;
  // The names of the rows with this message, in order.
  std::vector<std::string> WhoGot(UINT message) const;

  // Success when the rows are exactly `expected`; otherwise names the first
  // row that differs and lists both tables.
  ::testing::AssertionResult Matches(const std::vector<JournalRow>& expected) const;

 private:
  std::vector<JournalRow> rows_;
};

// "WM_CREATE", "WM_APP+1", "destroyed", or the number in hexadecimal.
std::string MessageName(UINT message);
std::string Describe(const JournalRow& row);
// How GoogleTest prints a row, e.g. in EXPECT_EQ.
inline void PrintTo(const JournalRow& row, std::ostream* out) {
  *out << Describe(row);
}
