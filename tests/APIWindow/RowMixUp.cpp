// A command table's row whose state test is named for the other field: each
// case, chosen by ROW_MIX_UP, must fail to compile with the table's own
// message (tests/APIWindow/CMakeLists.txt builds them as tests); case 0,
// the same rows put right, compiles.
#include <MenuDemo/TCommandTable.h>

// Named, so that the table and the reading below have names outside the
// file, which every compiler counts as a use.
namespace row_mix_up {

struct Note {
  bool wrap = false;
};
using Commands = MenuDemo::TCommandTable<Note>;

bool IsWrapped(const Note& note) {
  return note.wrap;
}
void Toggle(Note& note) {
  note.wrap = !note.wrap;
}

constexpr Commands::Row Rows[] = {
    {0, "&View"},
#if ROW_MIX_UP == 1
    // The nullptr of Enabled left out before a check test.
    {100, "&Wrap", 0, 0, nullptr, Toggle, Commands::CheckedIf(IsWrapped)},
#elif ROW_MIX_UP == 2
    {100, "&Wrap", 0, 0, nullptr, Toggle, nullptr, Commands::EnabledIf(IsWrapped)},
#else
    {100, "&Wrap", 0, 0, nullptr, Toggle, nullptr, Commands::CheckedIf(IsWrapped)},
    {101, "&Edit", 0, 0, nullptr, Toggle, Commands::EnabledIf(IsWrapped)},
    // The forms of 1.2: a function, a lambda, null.
    {102, "&Any", 0, 0, nullptr, Toggle, IsWrapped, [](const Note& note) { return !note.wrap; }},
    {103, "&None", 0, 0, nullptr, Toggle, nullptr, nullptr, true},
#endif
};

}  // namespace row_mix_up

using namespace row_mix_up;

#if ROW_MIX_UP == 0
// A row's fields read as a program of 1.2 reads them.
bool ReadAsBefore(const Commands::Row& row, const Note& note) {
  bool (*enabled)(const Note&) = row.Enabled;
  return row.Enabled != nullptr && row.Checked && enabled(note) && row.Checked(note) &&
         row.Checked == nullptr;
}
extern const bool readAsBefore;
const bool readAsBefore = ReadAsBefore(Rows[3], Note{});
#endif

// Named outside, so that the rows are used.
extern const Commands MixUpTable;
const Commands MixUpTable(Rows);
