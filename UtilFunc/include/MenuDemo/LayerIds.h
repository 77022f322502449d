/// \file
/// The command identifiers the layer gives out itself, for separators,
/// drop-downs and other items a program needs no identifier of its own for.
/// They lie in one range that a program's own identifiers never enter: the
/// layer refuses a program's command or item there.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

/// The first identifier of the layer's own range, 0xE000.
constexpr UINT FirstLayerId = 0xE000;
/// The last identifier of the layer's own range, 0xEFFF: 4096 in all, below
/// the system commands (0xF000 on) and inside the 16 bits WM_COMMAND carries.
constexpr UINT LastLayerId = 0xEFFF;

/// Whether id lies in the layer's own range.
constexpr bool IsLayerId(UINT id) {
  return id >= FirstLayerId && id <= LastLayerId;
}

/// The reason a refusal gives for a program's identifier in the layer's
/// own range: one text, however many operations refuse such an identifier.
inline constexpr char LayerIdRefusal[] = "the identifier lies in the layer's own range";

/// A layer identifier no earlier call gave out in this process; 0 once all
/// 4096 are given (identifiers are not taken back). Any thread may ask.
UINT TakeLayerId();

}  // namespace MenuDemo
