/// \file
/// The executable's base name, which names the main window's class and caption.
#pragma once

#include <MenuDemo/TText.h>

namespace MenuDemo {

/// The executable's file name without directories and without the part from
/// the first dot on; a file name without a dot, or that starts with one, is
/// kept whole. Empty when the name cannot be read.
TText ModuleBaseName();

/// The base-name rule applied to a path (the testable part of ModuleBaseName);
/// a null path gives empty text.
TText BaseNameOf(const char* path);

/// Removes everything up to and including the first backslash; true if there
/// was one, false (text unchanged) if not. Only the backslash separates
/// directories.
bool StripLeadingDirectory(TText& text);

}  // namespace MenuDemo
