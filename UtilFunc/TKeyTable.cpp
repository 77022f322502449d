#include <MenuDemo/TKeyTable.h>

#include <MenuDemo/Refusal.h>

namespace MenuDemo {

namespace {

constexpr UINT KeyModifiers = FCONTROL | FSHIFT | FALT;
// Virtual keys run from 1 to 254; 255 names no key.
constexpr UINT LastVirtualKey = 0xfe;

bool IsModifierKey(UINT key) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
      return true;
    default:
      return false;
  }
}

}  // namespace

TKeyTable::~TKeyTable() {
  if (handle_) DestroyAcceleratorTable(handle_);
}

bool TKeyTable::Add(UINT key, UINT modifiers, UINT command) {
  if (key == 0 || key > LastVirtualKey) {
    return Refuse("TKeyTable::Add", "no key (a virtual key is 1 to 254)", ERROR_INVALID_PARAMETER);
  }
  if (IsModifierKey(key)) {
    return Refuse("TKeyTable::Add", "a modifier alone is not a key", ERROR_INVALID_PARAMETER);
  }
  if (modifiers & ~KeyModifiers) {
    return Refuse("TKeyTable::Add", "modifiers are FCONTROL, FSHIFT and FALT only",
                  ERROR_INVALID_PARAMETER);
  }
  if (command > 0xffff) {
    return Refuse("TKeyTable::Add", "a command is 16 bits", ERROR_INVALID_PARAMETER);
  }
  for (int index = 0; index < count_; ++index) {
    if (keys_[index].key == key && (keys_[index].fVirt & KeyModifiers) == modifiers) {
      return Refuse("TKeyTable::Add", "the table has these keys already", ERROR_ALREADY_EXISTS);
    }
  }
  if (count_ == MostKeys) {
    return Refuse("TKeyTable::Add", "the table is full", ERROR_NOT_ENOUGH_MEMORY);
  }
  ACCEL& added = keys_[count_];
  added.fVirt = static_cast<BYTE>(FVIRTKEY | modifiers);
  added.key = static_cast<WORD>(key);
  added.cmd = static_cast<WORD>(command);
  // The platform's tables cannot grow: the new one replaces the old only
  // once it exists, so a refusal leaves the old in place.
  HACCEL made = CreateAcceleratorTableA(keys_, count_ + 1);
  if (!made) {
    const DWORD error = GetLastError();
    added = ACCEL{};
    return Refuse("TKeyTable::Add", "the platform made no table",
                  error ? error : ERROR_NOT_ENOUGH_MEMORY);
  }
  if (handle_) DestroyAcceleratorTable(handle_);
  handle_ = made;
  ++count_;
  virtualKeys_[key / 8] = static_cast<unsigned char>(virtualKeys_[key / 8] | 1u << (key % 8));
  return true;
}

bool TKeyTable::Translate(HWND window, MSG& message) const {
  // Only presses can match an entry of virtual keys; the platform's own
  // pass over the entries costs a good deal per entry.
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  if (!handle_ || message.wParam > LastVirtualKey) return false;
  const UINT key = static_cast<UINT>(message.wParam);
  if (!(virtualKeys_[key / 8] & (1u << (key % 8)))) return false;
  ++translating_;
  const bool sent = TranslateAcceleratorA(window, handle_, &message) != 0;
  --translating_;
  return sent;
}

bool TKeyTable::HasKey(UINT command) const {
  for (int index = 0; index < count_; ++index) {
    if (keys_[index].cmd == command) return true;
  }
  return false;
}

}  // namespace MenuDemo
