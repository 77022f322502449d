/*
 * Searches a journal's rows, compares them with an expected table, and turns rows into text for
 * failure messages. Matches stops at the first difference and describes both sides through
 * Describe, which gets the message part from MessageName. The searches and the comparison leave
 * the rows unchanged.
 */
#include "Journal.h"

#include <cstdio>

namespace {

struct NamedMessage {
  UINT message;
  const char* name;
};

// The messages the tests journal by name; any other is printed as a number.
constexpr NamedMessage KnownMessages[] = {
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_COMMAND, "WM_COMMAND"},
    {Journal::Destroyed, "destroyed"},
    {Journal::Called, "called"},
};

// Starts each row on a new line; an empty table gets a text of its own.
std::string Table(const std::vector<JournalRow>& rows) {
  std::string text;
  for (const JournalRow& row : rows) text += "\n    " + Describe(row);
  return rows.empty() ? "\n    (none)" : text;
}

}  // namespace

int Journal::Count(const std::string& who, UINT message) const {
  int found = 0;
  for (const JournalRow& row : rows_) found += row.who == who && row.message == message ? 1 : 0;
  return found;
}

std::vector<std::string> Journal::WhoGot(UINT message) const {
  std::vector<std::string> names;
  for (const JournalRow& row : rows_) {
    if (row.message == message) names.push_back(row.who);
  }
  return names;
}

::testing::AssertionResult Journal::Matches(const std::vector<JournalRow>& expected) const {
  // The index ends at the first row that differs, or at the end of the shorter table. Three
  // journal rows against two equal expected ones give index 2, and the message says the table
  // ends.
  std::size_t index = 0;
  while (index < rows_.size() && index < expected.size() && rows_[index] == expected[index])
    ++index;
  if (index == rows_.size() && index == expected.size()) return ::testing::AssertionSuccess();

  const std::string got =
      index < rows_.size() ? Describe(rows_[index]) : "nothing (the journal ends)";
  const std::string want =
      index < expected.size() ? Describe(expected[index]) : "nothing (the table ends)";
  return ::testing::AssertionFailure()
         << "row " << index << " is " << got << ", expected " << want
         << "\n  journal:" << Table(rows_) << "\n  expected:" << Table(expected);
}

std::string MessageName(UINT message) {
  for (const NamedMessage& known : KnownMessages) {
    if (known.message == message) return known.name;
  }
  char text[32];
  // Application messages print relative to WM_APP, so 0x8001 becomes WM_APP+1; other unnamed ones,
  // such as 0x400, print in hexadecimal.
  if (message >= WM_APP && message <= 0xBFFF) {
    std::snprintf(text, sizeof text, "WM_APP+%u", message - WM_APP);
  } else {
    std::snprintf(text, sizeof text, "0x%X", message);
  }
  return text;
}

std::string Describe(const JournalRow& row) {
  return "(" + row.who + ", " + MessageName(row.message) + ")";
}
