// NumberEntry: one number field in a window whose caption adds up the
// numbers entered. Built on MenuDemo's object layer as any program is, it
// uses the parts MenuDemo itself leaves unused: a subclass object whose
// routes change a standard control, and a window object's handler table.
#include <windows.h>

#include <string>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/StartupValues.h>
#include <MenuDemo/TAPIWindow2.h>

#include "TDigitField.h"

using namespace MenuDemo;

namespace {

constexpr char ClassName[] = "NumberEntry";
constexpr UINT NumberEntered = WM_APP + 1;  // wParam: the number
constexpr int FieldId = 100;
constexpr int Margin = 10;
constexpr int FieldHeight = 24;
constexpr DWORD FieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;

// Set once before the window exists; its WM_DESTROY destroys the object.
TAPIWindow2* Window = nullptr;
HWND Field = nullptr;  // a child of the window, destroyed with it
unsigned long long Total = 0;

void ShowTotal() {
  SetWindowTextA(Window->Handle, ("Total: " + std::to_string(Total)).c_str());
}

void OnWindowCreate(MessageRecord& message) {
  (void)message;
  Field =
      CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", FieldStyle, Margin, Margin, 0, FieldHeight,
                      Window->Handle, reinterpret_cast<HMENU>(FieldId), ModuleInstance(), nullptr);
  // Not kept: the Dispatcher destroys the object when the field goes.
  new TDigitField(Field, NumberEntered);
  ShowTotal();
}

void OnWindowDestroy(MessageRecord& message) {
  (void)message;
  PostQuitMessage(0);
}

// The handler table's entries.
void OnSize(MessageRecord& message) {
  MoveWindow(Field, Margin, Margin, LOWORD(message.LParam) - 2 * Margin, FieldHeight, TRUE);
}

// Keys typed into the window go to the field.
void OnSetFocus(MessageRecord& message) {
  (void)message;
  SetFocus(Field);
}

void OnNumberEntered(MessageRecord& message) {
  Total += message.WParam;
  ShowTotal();
  message.Result = 1;
}

}  // namespace

int main() {
  Window = new TAPIWindow2(nullptr, ClassName);
  Window->OnCreate = OnWindowCreate;
  Window->OnDestroy = OnWindowDestroy;
  Window->AddHandler(WM_SIZE, OnSize);
  Window->AddHandler(WM_SETFOCUS, OnSetFocus);
  Window->AddHandler(NumberEntered, OnNumberEntered);
  if (!Window->CreateAndShow()) return 1;
  return RunMessageLoop();
}
