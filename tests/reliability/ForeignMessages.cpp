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
// How long a sender waits on a text too large to deliver.
constexpr UINT LargeTextSendTimeout = 1000;
// A timer the program never set.
constexpr WPARAM TimerId = 7;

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
  // A right-click naming a window that is not the program's, at the screen's
  // corner: no menu opens, whose loop would hold the program.
  for (const bool posted : {true, false}) {
    cases.push_back(
        {std::string("WM_CONTEXTMENU naming the desktop x1000, ") + (posted ? "posted" : "sent"),
         WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetDesktopWindow()), ForeignPayload::Zero,
         Repeated, posted, false});
  }

  // A timer message naming a procedure of the sender's choosing, in the
  // program's loop and in the About box's.
  for (const bool about : {false, true}) {
    ForeignCase timer{
        std::string("WM_TIMER naming ExitProcess") + (about ? " inside About" : "") + ", posted",
        WM_TIMER,
        TimerId,
        ForeignPayload::ExitProcess,
        1,
        true,
        false};
    timer.aboutFirst = about;
    cases.push_back(timer);
  }
  // Quit codes the program never chose: out of memory, a crash, any.
  const struct {
    const char* name;
    WPARAM code;
    bool toThread;
    bool about;
  } quits[] = {
      {"WM_QUIT 2 to the thread, posted", 2, true, false},
      {"WM_QUIT 0xC0000005 to the thread, posted", 0xC0000005u, true, false},
      {"WM_QUIT 77 to the window, posted", 77, false, false},
      {"WM_QUIT 5 to the thread inside About, posted", 5, true, true},
  };
  for (const auto& quit : quits) {
    ForeignCase forged{quit.name, WM_QUIT, quit.code, ForeignPayload::Zero, 1, true, false};
    forged.toThread = quit.toThread;
    forged.aboutFirst = quit.about;
    forged.loopOnly = true;
    cases.push_back(forged);
  }
  // Wine fails the receiver's GetMessageA on it, and the send; the
  // receiving thread then reports itself inside a sent message for good,
  // so the case gets a process of its own.
  ForeignCase large{
      "WM_SETTEXT of 1 MB, sent", WM_SETTEXT, 0, ForeignPayload::LargeText, 1, false, false, true};
  large.loopOnly = true;
  cases.push_back(large);
  // End messages to a window that shows nothing, or only its button.
  for (const ForeignStep step : {ForeignStep::Hide, ForeignStep::Minimise}) {
    for (const UINT message : {UINT{WM_NCDESTROY}, UINT{WM_DESTROY}}) {
      for (const bool posted : {false, true}) {
        ForeignCase end{std::string(message == WM_DESTROY ? "WM_DESTROY" : "WM_NCDESTROY") +
                            (step == ForeignStep::Hide ? " to a hidden" : " to a minimised") +
                            " window, " + (posted ? "posted" : "sent"),
                        message,
                        0,
                        ForeignPayload::Zero,
                        1,
                        posted,
                        false};
        end.step = step;
        cases.push_back(end);
      }
    }
  }
  for (const bool posted : {false, true}) {
    cases.push_back(
        {std::string("WM_NCDESTROY to a visible window, ") + (posted ? "posted" : "sent"),
         WM_NCDESTROY, 0, ForeignPayload::Zero, 1, posted, false});
  }
  // The bar taken off the window, then a command or a menu activation,
  // sent, so that it has been handled when the send returns.
  for (const ForeignStep step : {ForeignStep::TakeBar, ForeignStep::WriteId}) {
    for (const UINT message : {UINT{WM_COMMAND}, UINT{WM_INITMENU}}) {
      const char* const how = step == ForeignStep::TakeBar ? "bar taken away (SetMenu null)"
                                                           : "window id written (GWLP_ID)";
      const char* const then = message == WM_COMMAND ? ", then a command" : ", then WM_INITMENU";
      const WPARAM wParam = message == WM_COMMAND ? MAKEWPARAM(UnknownCommand, 0) : 0;
      ForeignCase taken{
          std::string(how) + then, message, wParam, ForeignPayload::Zero, 1, false, false};
      taken.step = step;
      cases.push_back(taken);
    }
  }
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
  if (foreign.payload == ForeignPayload::ExitProcess) {
    lParam =
        reinterpret_cast<LPARAM>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "ExitProcess"));
  }
  std::string largeText;
  if (foreign.payload == ForeignPayload::LargeText) {
    largeText.assign(LargeTextBytes, 'x');
    lParam = reinterpret_cast<LPARAM>(largeText.c_str());
  }

  switch (foreign.step) {
    case ForeignStep::Hide:
      ShowWindow(window, SW_HIDE);
      break;
    case ForeignStep::Minimise:
      ShowWindow(window, SW_MINIMIZE);
      break;
    case ForeignStep::TakeBar:
      SetMenu(window, nullptr);
      break;
    case ForeignStep::WriteId:
      SetWindowLongPtrA(window, GWLP_ID, BadAddress);
      break;
    case ForeignStep::None:
      break;
  }
  if (foreign.aboutFirst) {
    ++delivery.tried;
    if (!PostMessageA(window, WM_COMMAND, MAKEWPARAM(MenuDemo::AboutCommand, 0), 0))
      ++delivery.refused;
  }
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);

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
      const bool queued = ownMessage && foreign.toThread
                              ? PostThreadMessageA(thread, message, wParam, carried)
                              : PostMessageA(window, message, wParam, carried);
      if (!queued) {
        ++(ownMessage && foreign.mayBeRefused ? delivery.declined : delivery.refused);
      }
    } else {
      DWORD_PTR answer = 0;
      // Wine never answers the text it cannot deliver; a receiver left idle
      // for five seconds meanwhile would pass for hung at the next send.
      const UINT timeout =
          foreign.payload == ForeignPayload::LargeText ? LargeTextSendTimeout : sendTimeout;
      if (!SendMessageTimeoutA(window, message, wParam, carried, SMTO_ABORTIFHUNG, timeout,
                               &answer)) {
        ++(ownMessage && foreign.mayBeRefused ? delivery.declined : delivery.unanswered);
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
