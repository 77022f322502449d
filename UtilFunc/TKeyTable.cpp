#include <MenuDemo/TKeyTable.h>

#include <utility>

#include <MenuDemo/ObjectStorage.h>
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

// The keys that move an edit control's caret or delete, with Ctrl and
// Shift or without.
bool MovesOrDeletes(UINT key) {
  switch (key) {
    case VK_BACK:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

// Keys an edit control may edit with, whatever the modifiers: EditsWith
// then decides by the modifiers. A key outside these is never the edit's,
// and costs no more than a lookup.
bool MayEditWith(UINT key) {
  if (MovesOrDeletes(key)) return true;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return true;
  if (key >= VK_NUMPAD0 && key <= VK_DIVIDE) return true;
  if ((key >= VK_OEM_1 && key <= VK_OEM_3) || (key >= VK_OEM_4 && key <= VK_OEM_8)) return true;
  switch (key) {
    case VK_SPACE:
    case VK_OEM_102:
    case VK_INSERT:
      return true;
    default:
      return false;
  }
}

// Whether an edit control does something with the key and these modifiers.
bool EditsWith(UINT key, UINT modifiers) {
  if (modifiers & FALT) return false;
  if (MovesOrDeletes(key)) return true;
  switch (key) {
    case VK_INSERT:
      return modifiers == FCONTROL || modifiers == FSHIFT;
    case 'C':
    case 'X':
    case 'V':
    case 'Z':
    case 'A':
      if (modifiers == FCONTROL) return true;
      break;
    default:
      break;
  }
  // A key that types a character.
  return (modifiers & FCONTROL) == 0;
}

// The modifiers held now, as the platform reads them when it matches a key:
// the thread's key state, read in one call rather than a call a key.
bool HeldModifiers(UINT& held) {
  BYTE state[256];
  if (!GetKeyboardState(state)) return false;
  held = 0;
  if (state[VK_CONTROL] & 0x80) held |= FCONTROL;
  if (state[VK_SHIFT] & 0x80) held |= FSHIFT;
  if (state[VK_MENU] & 0x80) held |= FALT;
  return true;
}

// An edit control: an EDIT (a combo box's own edit is one), a rich edit of
// any version, or any control that answers as they do, keeping a selection
// of text (DLGC_HASSETSEL).
bool IsEditControl(HWND window) {
  return (SendMessageA(window, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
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
  const bool windowWide = (modifiers & WindowWide) != 0;
  modifiers &= ~WindowWide;
  if (modifiers & ~KeyModifiers) {
    return Refuse("TKeyTable::Add", "modifiers are FCONTROL, FSHIFT, FALT and WindowWide only",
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
  if (windowWide) windowWide_[count_ / 8] |= static_cast<unsigned char>(1u << (count_ % 8));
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
  // The entry the platform would match: none, and its pass is not needed.
  // Unread, the modifiers are left to the platform alone.
  UINT held = 0;
  if (HeldModifiers(held)) {
    int found = 0;
    while (found < count_ && !(keys_[found].key == key &&
                               static_cast<UINT>(keys_[found].fVirt & KeyModifiers) == held)) {
      ++found;
    }
    if (found == count_) return false;
    const bool wide = (windowWide_[found / 8] & (1u << (found % 8))) != 0;
    // Sent to the focus: the key is the edit's, unless the entry is the window's.
    if (!wide && MayEditWith(key) && EditsWith(key, held) && IsEditControl(message.hwnd)) {
      return false;
    }
  }
  ++translating_;
  const bool sent = TranslateAcceleratorA(window, handle_, &message) != 0;
  --translating_;
  return sent;
}

bool TKeyTable::Entry(int index, UINT& key, UINT& modifiers, UINT& command) const {
  if (index < 0 || index >= count_) return false;
  key = keys_[index].key;
  modifiers = (keys_[index].fVirt & KeyModifiers) |
              ((windowWide_[index / 8] & (1u << (index % 8))) ? WindowWide : 0u);
  command = keys_[index].cmd;
  return true;
}

void TKeyTable::Swap(TKeyTable& other) {
  // translating_ is the calls under way on this object, not its keys.
  std::swap(keys_, other.keys_);
  std::swap(count_, other.count_);
  std::swap(virtualKeys_, other.virtualKeys_);
  std::swap(windowWide_, other.windowWide_);
  std::swap(handle_, other.handle_);
}

bool TKeyTable::HasKey(UINT command) const {
  for (int index = 0; index < count_; ++index) {
    if (keys_[index].cmd == command) return true;
  }
  return false;
}

}  // namespace MenuDemo
