#include "StormMessages.h"

#include <cstddef>
#include <cstdlib>

namespace {

constexpr UINT ExitId = 200;
constexpr UINT AboutId = 202;

// Keys whose WM_KEYDOWN, WM_KEYUP and WM_CHAR the default procedure leaves
// alone: no F10 (menu mode), no Alt, no Apps key (context menu).
constexpr UINT HarmlessKeys[] = {'A',     'M',      'Q',      'Z',       '0',   '5',
                                 '9',     VK_SPACE, VK_LEFT,  VK_RIGHT,  VK_UP, VK_DOWN,
                                 VK_HOME, VK_END,   VK_SHIFT, VK_CONTROL};
constexpr UINT KeyMessages[] = {WM_KEYDOWN, WM_KEYUP, WM_CHAR};
constexpr UINT MouseMessages[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
constexpr UINT CursorMouseMessages[] = {0, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                        WM_RBUTTONDOWN};
// The private range WM_APP .. 0xBFFF.
constexpr UINT PrivateMessages = 0xC000 - WM_APP;

template <typename T, std::size_t N>
constexpr std::uint32_t CountOf(const T (&)[N]) {
  return N;
}

LPARAM Pack(std::uint32_t low, std::uint32_t high) {
  return static_cast<LPARAM>(static_cast<std::int32_t>((low & 0xFFFF) | (high << 16)));
}

}  // namespace

StormGenerator::StormGenerator(std::uint32_t seed, HWND window, HDC dc,
                               const std::vector<UINT>& commands)
    : random_(seed), window_(window), dc_(dc), clientWidth_(1), clientHeight_(1) {
  for (const UINT id : commands) {
    if (id != ExitId && id != AboutId) commands_.push_back(id);
  }
  RECT client{};
  if (GetClientRect(window, &client) && client.right > 0 && client.bottom > 0) {
    clientWidth_ = client.right;
    clientHeight_ = client.bottom;
  }
}

StormMessage StormGenerator::Next() {
  const std::uint32_t kind = Below(100);
  if (kind < 25 && !commands_.empty()) return Command();
  if (kind < 40) return RandomCommand();
  if (kind < 55) return SetCursorMessage();
  // Without a DC (another process's window) the share goes to the mouse.
  if (kind < 65 && dc_) return {WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc_), 0};
  if (kind < 80) return MouseMessage();
  if (kind < 90) return KeyMessage();
  return {WM_APP + Below(PrivateMessages), random_(), static_cast<LPARAM>(random_())};
}

StormMessage StormGenerator::Command() {
  return {WM_COMMAND, commands_[Below(static_cast<std::uint32_t>(commands_.size()))], 0};
}

StormMessage StormGenerator::RandomCommand() {
  for (;;) {
    // A quarter of them carry one of the program's identifiers.
    const bool known = Below(4) == 0 && !commands_.empty();
    const std::uint32_t id = known ? Command().WParam : random_() & 0xFFFF;
    // Notification 0 and 1 (menu, accelerator) come often, anything else too.
    const std::uint32_t pick = Below(4);
    const std::uint32_t code = pick == 0 ? 0 : pick == 1 ? 1 : random_() & 0xFFFF;
    const std::uint32_t lParam = Below(3) == 0 ? 0 : random_();
    // With code 0 the standard commands act whatever LParam says: Exit and
    // About stay out. Accelerator-like 200 and 202 are fair game.
    if (code == 0 && (id == ExitId || id == AboutId)) continue;
    // A pair whose 32-bit sum wraps to zero is not a selection either; it is
    // left out so that every message has one meaning for the model.
    if (code + lParam == 0 && !(code == 0 && lParam == 0)) continue;
    return {WM_COMMAND, static_cast<WPARAM>((code << 16) | id),
            static_cast<LPARAM>(static_cast<std::int32_t>(lParam))};
  }
}

StormMessage StormGenerator::SetCursorMessage() {
  // Hit-test codes from HTERROR (-2) to HTHELP (21), or any 16-bit value.
  const std::uint32_t hitTest =
      Below(4) == 0 ? random_() & 0xFFFF
                    : static_cast<std::uint32_t>(static_cast<int>(Below(24)) + HTERROR);
  const std::uint32_t mouse = CursorMouseMessages[Below(CountOf(CursorMouseMessages))];
  return {WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), Pack(hitTest, mouse)};
}

StormMessage StormGenerator::MouseMessage() {
  const UINT message = MouseMessages[Below(CountOf(MouseMessages))];
  const std::uint32_t x = Below(static_cast<std::uint32_t>(clientWidth_));
  const std::uint32_t y = Below(static_cast<std::uint32_t>(clientHeight_));
  const WPARAM keys = random_() & (MK_LBUTTON | MK_SHIFT | MK_CONTROL);
  return {message, keys, Pack(x, y)};
}

StormMessage StormGenerator::KeyMessage() {
  const UINT message = KeyMessages[Below(CountOf(KeyMessages))];
  const UINT key = HarmlessKeys[Below(CountOf(HarmlessKeys))];
  const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
  const std::uint32_t released = message == WM_KEYUP ? 0xC0000000u : 0;
  return {message, key,
          static_cast<LPARAM>(static_cast<std::int32_t>(1u | (scan << 16) | released))};
}

int SoakScale() {
  const char* text = std::getenv("MENUDEMO_SOAK_SCALE");
  const int scale = text ? std::atoi(text) : 1;
  return scale > 0 ? scale : 1;
}

std::uint32_t StormSeed(std::uint32_t fallback) {
  const char* text = std::getenv("MENUDEMO_STORM_SEED");
  if (!text || !*text) return fallback;
  return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0));
}
