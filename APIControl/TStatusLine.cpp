#include <MenuDemo/TStatusLine.h>

#include <commctrl.h>

#include <utility>

#include <MenuDemo/DpiScaling.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/StartupValues.h>
#include <MenuDemo/TMessageDispatcher.h>

namespace MenuDemo {

namespace {
// The height of the line at 96 DPI: the menu's font and a margin.
constexpr int LineHeight = 22;
constexpr int MostPartWidth = 2000;
}  // namespace

TStatusLine::TStatusLine(HWND window, HelpLookup help)
    : TSubClass(window), help_(std::move(help)) {}

TStatusLine* TStatusLine::Make(HWND window, HelpLookup help) {
  constexpr const char* operation = "TStatusLine::Make";
  if (!help || !IsWindow(window)) {
    Refuse(operation, "no help lookup, or no window");
    return nullptr;
  }
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  auto* line = new TStatusLine(window, std::move(help));
  // Registered and hooked by its construction, or neither.
  const bool routed = Dispatcher && Dispatcher->IsRegistered(line) &&
                      Dispatcher->IsHooked(window) && Dispatcher->AddRoute(WM_SIZE, line) &&
                      Dispatcher->AddRoute(WM_MENUSELECT, line) &&
                      Dispatcher->AddRoute(WM_DPICHANGED, line);
  if (routed) {
    line->Control = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                    window, nullptr, ModuleInstance(), nullptr);
  }
  if (!line->Control) {
    delete line;
    Refuse(operation, "the window cannot be hooked or the control made");
    return nullptr;
  }
  line->Lay();
  return line;
}

int TStatusLine::AddPart(int width) {
  if (width < 1 || width > MostPartWidth || parts_ == MostParts) {
    Refuse("TStatusLine::AddPart", "a width out of range, or no part left");
    return -1;
  }
  widths_[parts_] = width;
  ++parts_;
  Lay();
  return parts_ - 1;
}

bool TStatusLine::SetText(int part, const char* text) {
  if (part < 0 || part >= parts_) return false;
  return SendMessageA(Control, SB_SETTEXTA, part, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int TStatusLine::Height() const {
  RECT bounds{};
  return GetWindowRect(Control, &bounds) ? bounds.bottom - bounds.top : 0;
}

void TStatusLine::Lay() {
  const UINT dpi = WindowDpi(Window);
  SendMessageA(Control, SB_SETMINHEIGHT, ScaleToDpi(LineHeight, dpi), 0);
  // The control places itself along the bottom when told of a size.
  SendMessageA(Control, WM_SIZE, 0, 0);
  RECT client{};
  GetClientRect(Window, &client);
  // Each part's right edge; the added parts from the right end leftwards.
  int edges[MostParts];
  int right = client.right;
  for (int part = parts_ - 1; part >= 1; --part) {
    edges[part] = part == parts_ - 1 ? -1 : right;
    right -= ScaleToDpi(widths_[part], dpi);
  }
  edges[0] = parts_ == 1 ? -1 : (right > 0 ? right : 0);
  SendMessageA(Control, SB_SETPARTS, parts_, reinterpret_cast<LPARAM>(edges));
}

void TStatusLine::HandleMessage(MessageRecord& message) {
  if (message.Msg == WM_MENUSELECT) {
    SetText(0, help_(message));
  } else {
    Lay();
  }
  message.Result = 0;
}

}  // namespace MenuDemo
