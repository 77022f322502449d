// What a hostile or careless neighbour on the same desktop can do to the
// program's window: messages sent and posted with numbers and pointers the
// program never made, creation messages long after the creation, and a
// write to the window's own slot. One table of such cases, delivered the
// same way whichever process hosts the window: the program's own process
// (CrossProcessTest) or this test's, with ForeignSender.exe delivering them
// (ForeignMessagesTest, which reads the menus and handles back in-process).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

// What the message's LParam carries.
enum class ForeignPayload {
  Zero,         // 0
  BadAddress,   // BadAddress: an address that names nothing of the receiver's
  CreateBlock,  // a CREATESTRUCTA of the sender's whose lpCreateParams is BadAddress
  ExitProcess,  // kernel32's ExitProcess, at the same address in every process here
  LargeText,    // a text of LargeTextBytes
};

// What the sender does to the window before the messages.
enum class ForeignStep {
  None,
  Hide,      // ShowWindow(SW_HIDE)
  Minimise,  // ShowWindow(SW_MINIMIZE)
  TakeBar,   // SetMenu(window, null)
  WriteId,   // SetWindowLongPtrA(window, GWLP_ID, BadAddress): a top-level window's menu
};

// Where Wine's GetMessageA of the receiver fails on a text sent across.
constexpr std::size_t LargeTextBytes = 1u << 20;

constexpr LPARAM BadAddress = 0x1234;
// Where the window hosted in the test process says it is while the forged
// WM_DPICHANGED arrive: on a screen of this DPI, its own notification yet
// to come. A forged message that names this DPI passes for the system's
// as far as its numbers go; only its rectangle can then give it away.
constexpr UINT MovedDpi = 144;

struct ForeignCase {
  std::string name;
  UINT message;  // 0: no message, only the slot write
  WPARAM wParam;
  ForeignPayload payload;
  int count;
  bool posted;
  bool slotWrite;  // SetWindowLongPtrA(window, 0, BadAddress) first
  // The platform may refuse to post the message (one that carries a
  // pointer) or to deliver a sent one; the case then shows that the refusal
  // leaves the program as it was.
  bool mayBeRefused = false;
  ForeignStep step = ForeignStep::None;
  // About is posted first, so that the messages meet the About box's loop.
  bool aboutFirst = false;
  // Posted to the window's thread (PostThreadMessageA), not to the window.
  bool toThread = false;
  // About the program's own message loop (RunMessageLoop): delivered only
  // where the real program runs it (CrossProcessTest).
  bool loopOnly = false;
};

// Every case; ForeignSender.exe is told a case by its index here.
const std::vector<ForeignCase>& ForeignCases();

// What delivering a case did.
struct Delivery {
  int tried = 0;       // messages sent or posted, the trailing ones too
  int unanswered = 0;  // sent ones that timed out or failed
  int refused = 0;     // posted ones that PostMessageA refused
  int declined = 0;    // refused or unanswered, for a case that may be refused
  bool slotWritten = false;
};

// Delivers the case to the window from the calling process, then posts a
// few ordinary messages after it, so that a window left bound to a foreign
// address meets one outside a sent message (where an exception would be
// swallowed). Sent messages wait up to sendTimeout each.
Delivery Deliver(HWND window, const ForeignCase& foreign, UINT sendTimeout);

// What the receiving platform itself may take, at its peak, to receive the
// case's messages: Wine holds a text too large to deliver in buffers of its
// own, about four times its size, before it gives up on it.
inline std::size_t PlatformBuffers(const ForeignCase& foreign) {
  return foreign.payload == ForeignPayload::LargeText
             ? static_cast<std::size_t>(foreign.count) * 5 * LargeTextBytes
             : 0;
}

// The messages posted after each case.
constexpr int TrailingMessages = 3;

// What the delivery did, in words, for a failure message.
std::string Describe(const ForeignCase& foreign, const Delivery& delivery);

// ForeignSender.exe's exit code: 0 when every message was delivered, else
// the sum of the bits for what went wrong.
constexpr int UnansweredBit = 1;
constexpr int RefusedBit = 2;
constexpr int SlotRefusedBit = 4;
constexpr int ForeignSenderUsageCode = 64;
int ExitCodeOf(const ForeignCase& foreign, const Delivery& delivery);
