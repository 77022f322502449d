// A text window in brief: the EDIT fills the window, File > Save is greyed
// until the text changes, the session does not end over unsaved text, and
// the EDIT's own context menu gives way to the program's.
#include <windows.h>

#include <MenuDemo/ContextMenuPoint.h>
#include <MenuDemo/MenuFactories.h>
#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/TRouteHandler.h>
#include <MenuDemo/TSDIMainWindow.h>

using namespace MenuDemo;

namespace {
constexpr UINT EditId = 1;
constexpr UINT SaveCommand = 100;
constexpr UINT ExitCommand = 101;

// What the handlers share, captured by them: no globals.
struct Text {
  HWND edit = nullptr;
  bool changed = false;
};
}  // namespace

int main() {
  Text text;
  auto* window = new TSDIMainWindow(nullptr, "Handlers");
  window->OnDestroy = [](MessageRecord&) { PostQuitMessage(0); };
  // Two handlers with context: the EDIT fills the client area, and an
  // answer of 0 keeps the session while the text is unsaved.
  window->AddContextHandler(WM_SIZE, [&text](TAPIWindow&, MessageRecord& message) {
    MoveWindow(text.edit, 0, 0, LOWORD(message.LParam), HIWORD(message.LParam), TRUE);
    return true;
  });
  window->AddContextHandler(WM_QUERYENDSESSION, [&text](TAPIWindow&, MessageRecord& message) {
    message.Result = text.changed ? FALSE : TRUE;
    return true;
  });
  // A command with a state handler: asked whenever a menu holding Save
  // opens, and before each run.
  window->AddCommand(
      SaveCommand,
      [&text](TAPIWindow&, MessageRecord&) {
        text.changed = false;  // a real program writes the file here
        return true;
      },
      [&text](TAPIWindow&, TCommandState& state) { state.Enabled = text.changed; });
  window->AddCommand(ExitCommand, [](TAPIWindow& frame, MessageRecord&) {
    DestroyWindow(frame.Handle);
    return true;
  });
  // The EDIT's notifications come as its id's command, the code at hand.
  window->AddCommand(EditId, [&text](TAPIWindow&, MessageRecord& message) {
    if (HIWORD(message.WParam) == EN_CHANGE) text.changed = true;
    return true;
  });
  if (!window->CreateAndShow()) return 1;

  const HWND frame = window->Handle;
  text.edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 0, 0,
                              frame, reinterpret_cast<HMENU>(EditId), nullptr, nullptr);
  TAMainMenu* bar = NewMainMenu(frame);
  TAPopupMenu* file = NewPopupMenu(frame);  // its host item's id is the layer's
  file->AddItem("&Save", SaveCommand);
  file->AddSeparator();  // so is the separator's
  file->AddItem("E&xit", ExitCommand);
  file->InsertInto(*bar, -1, "&File");  // -1: after the bar's last item
  bar->AssignToWindow();                // resizes the client area: WM_SIZE fits the EDIT
  SetFocus(text.edit);                  // the keyboard, and with it the caret

  // A route ahead of the EDIT takes its WM_CONTEXTMENU, so the EDIT's own
  // menu never opens; the program's File menu does, greyed as it should be,
  // at the mouse, or for Shift+F10 and the menu key (-1,-1) under the caret.
  TRouteHandler::Ahead(text.edit, WM_CONTEXTMENU, [file, frame](HWND, MessageRecord& message) {
    POINT point;
    if (ContextMenuPoint(frame, message.LParam, point))
      TrackPopupMenu(file->Menu, TPM_RIGHTBUTTON, point.x, point.y, 0, frame, nullptr);
    return true;
  });
  return RunMessageLoop();
}
