#include "TDigitField.h"

#include <cstdlib>
#include <string>

#include <MenuDemo/TMessageDispatcher.h>

using namespace MenuDemo;

namespace {
constexpr WPARAM EnterCharacter = '\r';
constexpr WPARAM EscapeCharacter = 0x1B;
constexpr unsigned long LargestNumber = 999999999;  // MaxDigits nines
// Any non-zero Result ends the routing walk; the edit answers 0 to keys.
constexpr LRESULT Handled = 1;
}  // namespace

TDigitField::TDigitField(HWND edit, UINT enteredMessage)
    : TSubClass(edit), EnteredMessage(enteredMessage) {
  SendMessageA(edit, EM_LIMITTEXT, MaxDigits, 0);
  // The TSubClass constructor has made the Dispatcher if there was none.
  Dispatcher->AddRoute(WM_CHAR, this);
  Dispatcher->AddRoute(WM_KEYDOWN, this);
}

void TDigitField::HandleMessage(MessageRecord& message) {
  if (message.Msg == WM_CHAR && message.WParam == EnterCharacter) {
    Enter();
  } else if (message.Msg == WM_CHAR && message.WParam == EscapeCharacter) {
    Show("");
  } else if (message.Msg == WM_KEYDOWN && message.WParam == VK_UP) {
    Step(1);
  } else if (message.Msg == WM_KEYDOWN && message.WParam == VK_DOWN) {
    Step(-1);
  } else {
    return;
  }
  message.Result = Handled;
}

unsigned long TDigitField::Number() const {
  char text[MaxDigits + 1] = {};
  GetWindowTextA(Window, text, sizeof text);
  return std::strtoul(text, nullptr, 10);
}

void TDigitField::Show(const char* text) {
  SetWindowTextA(Window, text);
  // The caret after the last digit, where typing goes on.
  const LPARAM end = GetWindowTextLengthA(Window);
  SendMessageA(Window, EM_SETSEL, end, end);
}

void TDigitField::Step(int by) {
  unsigned long number = Number();
  // Stops at 0 and at the largest number the field holds.
  if (by < 0 && number > 0) --number;
  if (by > 0 && number < LargestNumber) ++number;
  Show(std::to_string(number).c_str());
}

void TDigitField::Enter() {
  if (GetWindowTextLengthA(Window) == 0) return;
  const unsigned long number = Number();
  Show("");
  SendMessageA(GetParent(Window), EnteredMessage, number, 0);
}
