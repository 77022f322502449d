#include <MenuDemo/TAPIWindow.h>

#include <MenuDemo/Background.h>
#include <MenuDemo/DpiScaling.h>
#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/StartupValues.h>

namespace MenuDemo {

namespace {
constexpr UINT ClassStyle = CS_HREDRAW | CS_VREDRAW;
constexpr DWORD WindowStyle = WS_VISIBLE | WS_OVERLAPPEDWINDOW;
constexpr int DefaultX = 200;
constexpr int DefaultY = 100;
// The creation size, in units of 96 DPI.
constexpr int DefaultWidth = 300;
constexpr int DefaultHeight = 200;

void Call(MessageCallback slot, MessageRecord& copy) {
  if (slot) slot(copy);
}
}  // namespace

TAPIWindow::TAPIWindow(HWND parent, std::string_view title)
    : Parent(parent), Title(title.data(), title.size()), BackColor(ButtonFaceColor()) {}

TAPIWindow::~TAPIWindow() {
  RemovePropA(Handle, ObjectProperty);
  if (HasObjectSlot(Handle)) SetWindowLongPtrA(Handle, ObjectSlot, 0);
}

void TAPIWindow::FillClassRecord(WNDCLASSA& record) {
  record.style = ClassStyle;
  record.lpfnWndProc = &ObjectWndProc;
  record.cbClsExtra = 0;
  // The object slot, so that each message finds its object in the window.
  record.cbWndExtra = ObjectSlotBytes;
  record.hInstance = ModuleInstance();
  record.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  record.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  record.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  record.lpszMenuName = nullptr;
  record.lpszClassName = Title.c_str();
  if (OnClassRecord) OnClassRecord(record);
}

void TAPIWindow::FillCreateParams(CreateParams& record) {
  record.ExStyle = 0;
  record.ClassName = Title.c_str();
  record.WindowName = Title.c_str();
  record.Style = WindowStyle;
  record.X = DefaultX;
  record.Y = DefaultY;
  // The window does not exist yet: its parent's DPI, or the screen's.
  const UINT dpi = WindowDpi(Parent);
  record.Width = ScaleToDpi(DefaultWidth, dpi);
  record.Height = ScaleToDpi(DefaultHeight, dpi);
  record.WndParent = Parent;
  record.WndMenu = nullptr;
  record.Instance = ModuleInstance();
  record.Param = this;
  if (OnCreateParams) OnCreateParams(record);
}

bool TAPIWindow::CreateAndShow() {
  // Bound already: a second window would share the object with the first.
  if (Handle) return false;
  WNDCLASSA windowClass{};
  FillClassRecord(windowClass);
  // Fails when the class exists already; the window then uses that class.
  RegisterClassA(&windowClass);

  CreateParams params{};
  FillCreateParams(params);
  const HWND created = CreateWindowExA(
      params.ExStyle, params.ClassName, params.WindowName, params.Style, params.X, params.Y,
      params.Width, params.Height, params.WndParent, params.WndMenu, params.Instance, params.Param);
  // Null: either the object was never bound, or creation was aborted and
  // the object died with the window. A handle that no longer names this
  // object: a handler destroyed the window, and with it the object, during
  // a message sent inside CreateWindowExA (WM_SIZE, WM_SHOWWINDOW). Either
  // way `this` is not touched: only the live window can vouch for it.
  if (!created || BoundObject(created) != this) return false;

  ShowWindow(created, StartupShowCommand());
  UpdateWindow(created);
  return true;
}

bool TAPIWindow::AnswerMessage(MessageRecord& copy) {
  switch (copy.Msg) {
    case WM_CREATE:
      Call(OnCreate, copy);
      return true;
    case WM_DESTROY:
      Call(OnDestroy, copy);
      return true;
    case WM_ERASEBKGND:
      copy.Result = PaintBackground(Handle, BackColor, reinterpret_cast<HDC>(copy.WParam));
      return true;
    case WM_COMMAND:
      Call(OnCommand, copy);
      return true;
    default:
      return false;
  }
}

bool TAPIWindow::AnswersItself(UINT message) const {
  return message == WM_CREATE || message == WM_DESTROY || message == WM_ERASEBKGND ||
         message == WM_COMMAND;
}

void TAPIWindow::HandleMessage(MessageRecord& message) {
  // Slots get a copy: only its Result goes back to the window procedure.
  MessageRecord copy = message;
  AnswerMessage(copy);
  message.Result = copy.Result;
}

}  // namespace MenuDemo
