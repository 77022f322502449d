/// \file
/// Where a program keeps what the user chose (its keys, its recent files):
/// text in a value under the program's registry key, or in a file.
#pragma once

#include <MenuDemo/Platform.h>

#include <cstddef>

#include <MenuDemo/TText.h>

namespace MenuDemo {

/// The longest setting read or written, in bytes.
constexpr std::size_t MostSettingText = std::size_t{64} * 1024;

/// Reads the value `name` of the program's key, `Software\<program>` under
/// HKEY_CURRENT_USER (`program` `Example\\Notes`, say), as text: a string as it is, a list of
/// strings (REG_MULTI_SZ) as its strings, each ended by '\n'. False, `text`
/// unchanged, when there is no such key or value, it is of another type or
/// longer than MostSettingText, and for a null or empty `program` or `name`.
bool ReadSetting(const char* program, const char* name, TText& text);
/// Writes `text` as the value `name` of the program's key, made if it is
/// missing: a list of strings, one for each line of `text` that is not
/// empty. False, nothing written, as ReadSetting refuses and when the
/// platform refuses the key or the value.
bool WriteSetting(const char* program, const char* name, const char* text);

/// Reads a whole file as text. False, `text` unchanged, when it cannot be
/// read, is longer than MostSettingText or holds a zero byte.
bool ReadTextFile(const char* path, TText& text);
/// Writes `text` as the whole file, made or replaced. False when it cannot
/// be written whole.
bool WriteTextFile(const char* path, const char* text);

}  // namespace MenuDemo
