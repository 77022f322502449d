/// \file
/// The key table's text form, which a user reads and changes: one line for
/// each command, its name, '=' and its keys. The same in every language,
/// unlike the names the system shows in menus.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstddef>

#include <MenuDemo/TText.h>

namespace MenuDemo {

class TKeyTable;

/// The longest key name, in bytes with the terminating zero.
constexpr int MostKeyNameText = 32;
/// The longest key text ReadKeyText reads, in bytes.
constexpr std::size_t MostKeyText = std::size_t{64} * 1024;

/// Reads a key as the text form names it: modifiers and a key joined by
/// '+', spaces around each allowed and case alike: "Ctrl+Shift+S", "F5",
/// "alt + Del". The modifiers are Ctrl, Shift and Alt, each at most once;
/// the key one letter, one digit, F1 to F24, Backspace, Tab, Enter, Esc,
/// Space, PgUp, PgDn, End, Home, Left, Up, Right, Down, Ins, Del, Pause,
/// Plus, Minus, Comma, Period, Num0 to Num9, Num*, NumPlus, Num-, Num. and
/// Num/. False, nothing written, for any other text.
bool ReadKeyName(const char* text, std::size_t length, UINT& key, UINT& modifiers);
/// Writes the name ReadKeyName reads for the key and its modifiers (FCONTROL,
/// FSHIFT, FALT; others are not written) into `text`, `size` bytes with
/// the zero. False, `text` empty where it has room, for a key without a
/// name or a name that does not fit.
bool WriteKeyName(UINT key, UINT modifiers, char* text, int size);

/// A command as the text form knows it: the label it is named by (its
/// menu item's: "Save &As..." is named "Save As"), its identifier and the
/// key it has by default, if any.
struct TKeyCommand {
  const char* Label;  ///< the menu item's label: '&' marks, "..." and a tab's part are left out
  UINT Id;            ///< the command
  UINT Key;           ///< its key by default, 0 for none
  UINT Modifiers;     ///< its key's modifiers; WindowWide holds for every key of the command
};

/// The command at `at` (0 to the count given) of `commands`, false for
/// none; a table that is no plain array gives its commands this way. A
/// command with identifier 0 (a caption, a separator) is passed over.
using KeyCommandAt = bool (*)(const void* commands, int at, TKeyCommand& command);

/// Makes the key table of `text` in the text form: lines, each blank, a
/// comment (its first character that is not a space is '#' or ';'), or
/// "name = key, key, ..." giving the named command exactly those keys,
/// none for an empty list. A command named by no line keeps its key by
/// default. On success the table replaces `keys` whole (TKeyTable::Swap).
/// Refused (false, `keys` as it was, `line` the line's number from 1, one
/// line of debug output naming it and why): a line with no '=', a name no
/// command has, a command named twice, a key that cannot be one
/// (ReadKeyName), keys two commands would share, a table that is full;
/// `line` 0 for a text longer than MostKeyText.
bool ReadKeyText(const char* text, const void* commands, int count, KeyCommandAt at,
                 TKeyTable& keys, int& line);
/// The text form of `keys`: a line for each command, named as
/// ReadKeyText reads it, with its keys as WriteKeyName names them, in the
/// commands' order, so that ReadKeyText of it makes the same table. False,
/// `text` unchanged, when a key has no name.
bool WriteKeyText(const TKeyTable& keys, const void* commands, int count, KeyCommandAt at,
                  TText& text);

}  // namespace MenuDemo
