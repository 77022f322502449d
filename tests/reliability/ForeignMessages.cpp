#include "ForeignMessages.h"

#include <MenuDemo/StandardCommands.h>

namespace {

// The DPIs of the forged WM_DPICHANGED: none, far too few, the window's
// own, and far more than any screen (9600 once cost the 32-bit program
// 400 MB), up to the most a word holds.
constexpr UINT ForgedDpis[] = {0, 1, MovedDpi, 9600, 65535};
constexpr int Repeated = 1000;
// An identifier that names nothing in the program.
constexpr UINT UnknownCommand = 0x7777;

std::vector<ForeignCase> MakeCases() {
  std::vector<ForeignCase> cases;
  for (const bool posted : {true, false}) {
    for (const ForeignPayload payload : {ForeignPayload::BadAddress, ForeignPayload::Zero}) {
      for (const UINT dpi : ForgedDpis) {
        cases.push_back({std::string("WM_DPICHANGED ") + std::to_string(dpi) + " DPI, " +
                             (payload == ForeignPayload::Zero ? "null" : "bogus") + " rectangle, " +
                             (posted ? "posted" : "sent"),
                         WM_DPICHANGED, MAKEWPARAM(dpi, dpi), payload, 1, posted, false});
      }
    }
  }
  // Sent, the platform copies the sender's creation block across; posted,
  // it may refuse a message that carries a pointer.
  cases.push_back({"WM_NCCREATE naming a foreign object x3, sent", WM_NCCREATE, 0,
                   ForeignPayload::CreateBlock, 3, false, false});
  cases.push_back(
      {"WM_NCCREATE x3, posted", WM_NCCREATE, 0, ForeignPayload::BadAddress, 3, true, false, true});
  cases.push_back(
      {"WM_CREATE x1000, sent", WM_CREATE, 0, ForeignPayload::CreateBlock, Repeated, false, false});
  cases.push_back({"WM_CREATE x1000, posted", WM_CREATE, 0, ForeignPayload::BadAddress, Repeated,
                   true, false, true});
  cases.push_back({"window slot 0 written", 0, 0, ForeignPayload::Zero, 0, true, true});
  cases.push_back({"About x1000, posted", WM_COMMAND, MAKEWPARAM(MenuDemo::AboutCommand, 0),
                   ForeignPayload::Zero, Repeated, true, false});
  return cases;
}

}  // namespace

const std::vector<ForeignCase>& ForeignCases() {
  static const std::vector<ForeignCase> cases = MakeCases();
  return cases;
}

Delivery Deliver(HWND window, const ForeignCase& foreign, UINT sendTimeout) {
  Delivery delivery;
  if (foreign.slotWrite) {
    SetLastError(0);
    SetWindowLongPtrA(window, 0, BadAddress);
    delivery.slotWritten = GetLastError() == 0;
  }
  // The sender's own creation block: its address means nothing to the
  // receiver, and the platform copies it for a message sent across.
  CREATESTRUCTA create{};
  create.lpCreateParams = reinterpret_cast<LPVOID>(BadAddress);
  create.hInstance = GetModuleHandleA(nullptr);
  create.cx = create.cy = 100;
  create.style = WS_OVERLAPPEDWINDOW;
  create.lpszName = "forged";
  create.lpszClass = "forged";
  LPARAM lParam = 0;
  if (foreign.payload == ForeignPayload::BadAddress) lParam = BadAddress;
  if (foreign.payload == ForeignPayload::CreateBlock) lParam = reinterpret_cast<LPARAM>(&create);

  const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } trailing[TrailingMessages] = {
      {WM_NULL, 0, 0},
      {WM_MOUSEMOVE, 0, MAKELPARAM(10, 10)},
      {WM_COMMAND, MAKEWPARAM(UnknownCommand, 0), 0},
  };
  for (int index = 0; index < foreign.count + TrailingMessages; ++index) {
    const bool ownMessage = index < foreign.count;
    const UINT message = ownMessage ? foreign.message : trailing[index - foreign.count].message;
    const WPARAM wParam = ownMessage ? foreign.wParam : trailing[index - foreign.count].wParam;
    const LPARAM carried = ownMessage ? lParam : trailing[index - foreign.count].lParam;
    ++delivery.tried;
    if (foreign.posted || !ownMessage) {
      if (!PostMessageA(window, message, wParam, carried)) {
        ++(ownMessage && foreign.mayBeRefused ? delivery.declined : delivery.refused);
      }
    } else {
      DWORD_PTR answer = 0;
      if (!SendMessageTimeoutA(window, message, wParam, carried, SMTO_ABORTIFHUNG, sendTimeout,
                               &answer)) {
        ++delivery.unanswered;
      }
    }
  }
  return delivery;
}

std::string Describe(const ForeignCase& foreign, const Delivery& delivery) {
  return foreign.name + ": " + std::to_string(delivery.tried) + " delivered, " +
         std::to_string(delivery.unanswered) + " unanswered, " + std::to_string(delivery.refused) +
         " refused, " + std::to_string(delivery.declined) + " refused as the platform may" +
         (foreign.slotWrite && !delivery.slotWritten ? ", slot write refused" : "");
}

int ExitCodeOf(const ForeignCase& foreign, const Delivery& delivery) {
  return (delivery.unanswered ? UnansweredBit : 0) | (delivery.refused ? RefusedBit : 0) |
         (foreign.slotWrite && !delivery.slotWritten ? SlotRefusedBit : 0);
}
