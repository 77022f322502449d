// TKeyTable's shortcut text, in a source of its own: only a program that
// shows keys in its menus links it, and with it the key-name calls.
#include <MenuDemo/TKeyTable.h>

namespace MenuDemo {

namespace {

// Keys whose scan code alone names a key of the numeric pad: the system
// names the key the table means only with the extended-key bit.
bool IsExtendedKey(UINT key) {
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_SNAPSHOT:
      return true;
    default:
      return false;
  }
}

// Appends the system's name of a key at text[at]; false when it has none or
// it does not fit (the zero always does).
bool AppendKeyName(UINT key, char* text, int size, int& at) {
  const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
  if (scan == 0) return false;
  const LONG code = static_cast<LONG>((scan << 16) | (IsExtendedKey(key) ? 1u << 24 : 0u));
  const int room = size - at;
  const int written = GetKeyNameTextA(code, text + at, room);
  // A name that fills the room may have been cut short.
  if (written <= 0 || written >= room - 1) return false;
  at += written;
  return true;
}

bool AppendText(const char* part, char* text, int size, int& at) {
  for (; *part; ++part) {
    if (at >= size - 1) return false;
    text[at++] = *part;
  }
  text[at] = '\0';
  return true;
}

}  // namespace

bool TKeyTable::ShortcutText(UINT command, char* text, int size) const {
  if (!text || size <= 0) return false;
  text[0] = '\0';
  const ACCEL* found = nullptr;
  for (int index = 0; index < count_ && !found; ++index) {
    if (keys_[index].cmd == command) found = &keys_[index];
  }
  if (!found) return false;
  int at = 0;
  // The order the system's own menus show them in.
  const struct {
    BYTE flag;
    UINT key;
  } modifierKeys[] = {{FCONTROL, VK_CONTROL}, {FSHIFT, VK_SHIFT}, {FALT, VK_MENU}};
  bool written = true;
  for (const auto& modifier : modifierKeys) {
    if (!(found->fVirt & modifier.flag)) continue;
    written =
        written && AppendKeyName(modifier.key, text, size, at) && AppendText("+", text, size, at);
  }
  written = written && AppendKeyName(found->key, text, size, at);
  if (!written) text[0] = '\0';
  return written;
}

}  // namespace MenuDemo
