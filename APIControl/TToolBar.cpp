#include <MenuDemo/TToolBar.h>

#include <MenuDemo/DpiScaling.h>
#include <MenuDemo/IdleTime.h>
#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/StartupValues.h>
#include <MenuDemo/TAPIWindow2.h>
#include <MenuDemo/TMessageDispatcher.h>

namespace MenuDemo {

namespace {

// The pictures of the system's standard set: STD_CUT to STD_PRINT.
constexpr int StandardPictures = STD_PRINT + 1;
// And of its view set: VIEW_LARGEICONS to VIEW_VIEWMENU.
constexpr int ViewPictureCount = VIEW_VIEWMENU + 1;
// The system's pictures come in 16 and 24 pixels; from this DPI on, where
// 16 scale to 20 and more, the larger ones are nearer.
constexpr UINT LargePicturesDpi = 120;
// The width a tooltip breaks its lines at (96 DPI), so that its label and
// its help are a line each.
constexpr int TipWidth = 320;
constexpr BYTE ShownStates = TBSTATE_ENABLED | TBSTATE_CHECKED;

bool IsPicture(int picture) {
  return (picture >= 0 && picture < StandardPictures) ||
         (picture >= ViewPictures && picture < ViewPictures + ViewPictureCount);
}

// The label without its access key's marks ("&&" is an "&"), a line
// break, the help: as much as fits.
void TipText(const TToolBar::Button& button, char (&text)[TToolBar::MostTipText]) {
  int at = 0;
  for (const char* from = button.Label; *from && at < TToolBar::MostTipText - 1; ++from) {
    if (*from == '&' && *++from == '\0') break;
    text[at++] = *from;
  }
  if (button.Help && *button.Help && at < TToolBar::MostTipText - 2) {
    text[at++] = '\n';
    for (const char* from = button.Help; *from && at < TToolBar::MostTipText - 1; ++from)
      text[at++] = *from;
  }
  text[at] = '\0';
}

}  // namespace

TToolBar::TToolBar(TAPIWindow2& window, const Button* buttons, int count)
    : TSubClass(window.Handle),
      object_(&window),
      buttons_(new Button[count]),
      shown_(new BYTE[count]),
      count_(count) {
  for (int at = 0; at < count; ++at) buttons_[at] = buttons[at];
}

TToolBar::~TToolBar() {
  RemoveIdleHandler(&OnIdle, this);
  delete[] buttons_;
  delete[] shown_;
}

TToolBar* TToolBar::Make(TAPIWindow2& window, const Button* buttons, int count) {
  constexpr const char* operation = "TToolBar::Make";
  const HWND handle = window.Handle;
  if (!handle || BoundObject(handle) != &window) {
    Refuse(operation, "the window is not bound to its object");
    return nullptr;
  }
  if (!buttons || count <= 0 || count > MostButtons) {
    Refuse(operation, "no buttons, or more than a toolbar has");
    return nullptr;
  }
  for (int at = 0; at < count; ++at) {
    const Button& button = buttons[at];
    if (button.Id == 0) continue;
    if (!IsPicture(button.Picture) || !button.Label || !window.FindCommand(button.Id)) {
      Refuse(operation, "a button has no system picture, no label or no command");
      return nullptr;
    }
  }
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  auto* toolBar = new TToolBar(window, buttons, count);
  // Registered and hooked by its construction, or neither.
  if (!Dispatcher || !Dispatcher->IsRegistered(toolBar) || !Dispatcher->IsHooked(handle) ||
      !Dispatcher->AddRouteAhead(WM_DPICHANGED, toolBar) ||
      !Dispatcher->AddRoute(WM_SIZE, toolBar) || !toolBar->MakeControl() ||
      !AddIdleHandler(&OnIdle, toolBar)) {
    if (toolBar->Control) DestroyWindow(toolBar->Control);
    delete toolBar;
    Refuse(operation, "the window cannot be hooked or the control made");
    return nullptr;
  }
  toolBar->ShowState();
  return toolBar;
}

bool TToolBar::MakeControl() {
  dpi_ = WindowDpi(Window);
  const HWND control = CreateWindowExA(
      0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP,
      0, 0, 0, 0, Window, nullptr, ModuleInstance(), nullptr);
  if (!control) return false;
  SendMessageA(control, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  const bool large = dpi_ >= LargePicturesDpi;
  const int side = large ? 24 : 16;
  SendMessageA(control, TB_SETBITMAPSIZE, 0, MAKELPARAM(side, side));
  // The standard set first, the view set after it where a button needs it.
  SendMessageA(control, TB_LOADIMAGES, large ? IDB_STD_LARGE_COLOR : IDB_STD_SMALL_COLOR,
               reinterpret_cast<LPARAM>(HINST_COMMCTRL));
  bool views = false;
  for (int at = 0; at < count_; ++at) views = views || buttons_[at].Picture >= ViewPictures;
  if (views) {
    SendMessageA(control, TB_LOADIMAGES, large ? IDB_VIEW_LARGE_COLOR : IDB_VIEW_SMALL_COLOR,
                 reinterpret_cast<LPARAM>(HINST_COMMCTRL));
  }
  TBBUTTON made[MostButtons] = {};
  for (int at = 0; at < count_; ++at) {
    const Button& button = buttons_[at];
    made[at].idCommand = static_cast<int>(button.Id);
    made[at].fsStyle = button.Id ? BTNS_BUTTON : BTNS_SEP;
    made[at].fsState = TBSTATE_ENABLED;
    made[at].iBitmap = button.Picture >= ViewPictures
                           ? button.Picture - ViewPictures + StandardPictures
                           : button.Picture;
    shown_[at] = TBSTATE_ENABLED;
  }
  if (!SendMessageA(control, TB_ADDBUTTONSA, count_, reinterpret_cast<LPARAM>(made))) {
    DestroyWindow(control);
    return false;
  }
  Control = control;
  SendMessageA(control, TB_AUTOSIZE, 0, 0);
  ShowTips();
  return true;
}

void TToolBar::ShowTips() {
  const HWND tips = reinterpret_cast<HWND>(SendMessageA(Control, TB_GETTOOLTIPS, 0, 0));
  if (!tips) return;
  SendMessageA(tips, TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(TipWidth, dpi_));
  for (int at = 0; at < count_; ++at) {
    if (!buttons_[at].Id) continue;
    char text[MostTipText];
    TipText(buttons_[at], text);
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = Control;
    tool.uId = buttons_[at].Id;
    tool.lpszText = text;
    // The tooltip keeps a copy of the text.
    SendMessageA(tips, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

int TToolBar::Height() const {
  RECT bounds{};
  return Control && GetWindowRect(Control, &bounds) ? bounds.bottom - bounds.top : 0;
}

void TToolBar::ShowState() {
  const HWND window = Window;
  for (int at = 0; at < count_; ++at) {
    const UINT id = buttons_[at].Id;
    if (!id) continue;
    TCommandState state{true, (shown_[at] & TBSTATE_CHECKED) != 0};
    if (!object_->AskState(id, state)) continue;
    // A state handler may have ended the window, and with it this object.
    if (BoundObject(window) != object_) return;
    const BYTE wanted = static_cast<BYTE>((state.Enabled ? TBSTATE_ENABLED : 0) |
                                          (state.Checked ? TBSTATE_CHECKED : 0));
    // Shown already: the common case costs the control no message.
    if (wanted == shown_[at]) continue;
    const LRESULT now = SendMessageA(Control, TB_GETSTATE, id, 0);
    if (now == -1) continue;
    const BYTE kept = static_cast<BYTE>(now & ~ShownStates);
    SendMessageA(Control, TB_SETSTATE, id, MAKELPARAM(kept | wanted, 0));
    shown_[at] = wanted;
  }
}

void TToolBar::OnIdle(void* toolBar) {
  static_cast<TToolBar*>(toolBar)->ShowState();
}

bool TToolBar::TakeMessage(MessageRecord& message) {
  // The DPI is the window's, whatever the message says: anyone may send it.
  if (message.Msg != WM_DPICHANGED || WindowDpi(Window) == dpi_) return false;
  const HWND old = Control;
  Control = nullptr;
  if (MakeControl()) {
    DestroyWindow(old);
    ShowState();
  } else {
    Control = old;
  }
  return false;
}

void TToolBar::HandleMessage(MessageRecord& message) {
  if (message.Msg == WM_SIZE && Control) SendMessageA(Control, TB_AUTOSIZE, 0, 0);
  message.Result = 0;
}

}  // namespace MenuDemo
