#include <MenuDemo/TMenuPainter.h>

#include <dwmapi.h>

#include <MenuDemo/TMessageDispatcher.h>

#include "TMenuPainterItem.h"

namespace MenuDemo {

namespace {
// The title bar's dark mode: the attribute's number since Windows 10 20H1,
// and before it.
constexpr DWORD ImmersiveDarkMode = 20;
constexpr DWORD ImmersiveDarkModeBefore20H1 = 19;

// Levels of drop-downs drawn below a menu at most, whatever a program
// nests; deeper ones are drawn as they open.
constexpr int NestingDrawn = 16;

// The messages the painter takes ahead of the window's procedure, and those
// it sees after it.
constexpr UINT AheadMessages[] = {WM_MEASUREITEM, WM_DRAWITEM, WM_MENUCHAR, WM_NCCALCSIZE};
constexpr UINT AfterMessages[] = {WM_INITMENUPOPUP, WM_NCPAINT,       WM_SETTEXT,
                                  WM_NCACTIVATE,    WM_SETTINGCHANGE, WM_SYSCOLORCHANGE,
                                  WM_THEMECHANGED,  WM_DPICHANGED};

// Sent by the platform on this thread, whose pointers may be followed; a
// message sent from another thread or process is not. WM_MEASUREITEM and
// WM_DRAWITEM cannot be posted: the platform refuses (ERROR_MESSAGE_SYNC_ONLY).
bool FromThisThread() {
  return InSendMessageEx(nullptr) == ISMEX_NOSEND;
}

void SetDarkTitleBar(HWND window, bool dark) {
  const BOOL value = dark ? TRUE : FALSE;
  if (FAILED(DwmSetWindowAttribute(window, ImmersiveDarkMode, &value, sizeof value))) {
    DwmSetWindowAttribute(window, ImmersiveDarkModeBefore20H1, &value, sizeof value);
  }
}

char LowerAscii(wchar_t c) {
  if (c == 0 || c > 0x7f) return 0;
  return static_cast<char>(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c);
}

// The access key of a label: the character after a single '&'.
char AccessKeyOf(const wchar_t* label) {
  for (const wchar_t* at = label; *at && *at != L'\t'; ++at) {
    if (*at != L'&') continue;
    if (at[1] != L'&') return LowerAscii(at[1]);
    ++at;
  }
  return 0;
}

// Reads the item's label at position into item's record; false when the
// platform gives no string.
bool ReadLabel(HMENU menu, int position, wchar_t (&label)[MaxDrawnLabel]) {
  MENUITEMINFOW info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = label;
  info.cch = MaxDrawnLabel;
  label[0] = 0;
  return GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) && info.cch > 0;
}
}  // namespace

TMenuPainter::TMenuPainter(HWND window, MenuTheme theme) : TSubClass(window), asked_(theme) {
  if (!Dispatcher || !Dispatcher->IsRegistered(this)) return;
  for (UINT message : AheadMessages) Dispatcher->AddRouteAhead(message, this);
  for (UINT message : AfterMessages) Dispatcher->AddRoute(message, this);
  Apply(ResolveMenuTheme(asked_));
}

TMenuPainter::~TMenuPainter() {
  UndrawAll();
  if (font_) DeleteObject(font_);
}

void TMenuPainter::SetTheme(MenuTheme theme) {
  asked_ = theme;
  Refresh();
}

void TMenuPainter::Refresh() {
  Apply(ResolveMenuTheme(asked_));
}

int TMenuPainter::DrawnItems() const {
  int count = 0;
  for (const Item* item = items_; item; item = item->Next) ++count;
  return count;
}

void TMenuPainter::Apply(MenuTheme resolved) {
  if (resolved == current_) return;
  current_ = resolved;
  const bool dark = resolved == MenuTheme::Dark;
  if (dark) {
    if (HMENU bar = GetMenu(Window)) Draw(bar, true);
  } else {
    UndrawAll();
  }
  SetDarkTitleBar(Window, dark);
  if (GetMenu(Window)) DrawMenuBar(Window);
  RedrawWindow(Window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

TMenuPainter::Item* TMenuPainter::Find(ULONG_PTR data) const {
  for (Item* item = items_; item; item = item->Next) {
    if (reinterpret_cast<ULONG_PTR>(item) == data) return item;
  }
  return nullptr;
}

void TMenuPainter::Draw(HMENU menu, bool bar, int depth) {
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) continue;
    if (info.hSubMenu && depth < NestingDrawn) Draw(info.hSubMenu, false, depth + 1);
    // Pictures stay the platform's; data of someone else's is left alone.
    if (info.fType & MFT_BITMAP) continue;
    if (Item* item = Find(info.dwItemData)) {
      item->Radio = (info.fType & MFT_RADIOCHECK) != 0;
      // The program may have changed the label since.
      if (ReadLabel(menu, position, item->Label)) {
        item->AccessKey = AccessKeyOf(item->Label);
        item->Msaa.cchWText = static_cast<DWORD>(lstrlenW(item->Label));
      }
      // A program that set the item's type again (a new label through
      // MIIM_TYPE) took the drawing away with it.
      if (!(info.fType & MFT_OWNERDRAW)) {
        MENUITEMINFOW drawn = {};
        drawn.cbSize = sizeof drawn;
        drawn.fMask = MIIM_FTYPE;
        drawn.fType = info.fType | MFT_OWNERDRAW;
        SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &drawn);
      }
      continue;
    }
    if (info.dwItemData != 0 || (info.fType & MFT_OWNERDRAW)) continue;
    Item* item = new Item();
    item->Msaa.dwMSAASignature = MSAA_MENU_SIG;
    item->Menu = menu;
    item->InBar = bar;
    item->Separator = (info.fType & MFT_SEPARATOR) != 0;
    item->Radio = (info.fType & MFT_RADIOCHECK) != 0;
    if (!item->Separator) ReadLabel(menu, position, item->Label);
    item->AccessKey = AccessKeyOf(item->Label);
    item->Msaa.pszWText = item->Label;
    item->Msaa.cchWText = static_cast<DWORD>(lstrlenW(item->Label));
    MENUITEMINFOW drawn = {};
    drawn.cbSize = sizeof drawn;
    drawn.fMask = MIIM_FTYPE | MIIM_DATA;
    drawn.fType = info.fType | MFT_OWNERDRAW;
    drawn.dwItemData = reinterpret_cast<ULONG_PTR>(item);
    if (!SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &drawn)) {
      delete item;
      continue;
    }
    item->Next = items_;
    items_ = item;
  }
}

void TMenuPainter::UndrawAll() {
  while (Item* item = items_) {
    items_ = item->Next;
    const int count = IsMenu(item->Menu) ? GetMenuItemCount(item->Menu) : 0;
    for (int position = 0; position < count; ++position) {
      MENUITEMINFOW info = {};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE | MIIM_DATA;
      if (!GetMenuItemInfoW(item->Menu, static_cast<UINT>(position), TRUE, &info) ||
          info.dwItemData != reinterpret_cast<ULONG_PTR>(item)) {
        continue;
      }
      MENUITEMINFOW plain = {};
      plain.cbSize = sizeof plain;
      plain.fMask = MIIM_FTYPE | MIIM_DATA;
      plain.fType = info.fType & ~static_cast<UINT>(MFT_OWNERDRAW);
      // A separator has no string to give back.
      if (!(info.fType & MFT_SEPARATOR)) {
        plain.fMask |= MIIM_STRING;
        plain.dwTypeData = item->Label;
      }
      SetMenuItemInfoW(item->Menu, static_cast<UINT>(position), TRUE, &plain);
      break;
    }
    delete item;
  }
}

void TMenuPainter::DropStale(HMENU menu) {
  Item** link = &items_;
  while (Item* item = *link) {
    bool named = false;
    if (item->Menu == menu) {
      const int count = GetMenuItemCount(menu);
      for (int position = 0; position < count && !named; ++position) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA;
        named = GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) &&
                info.dwItemData == reinterpret_cast<ULONG_PTR>(item);
      }
    }
    if (item->Menu == menu && !named) {
      *link = item->Next;
      delete item;
    } else {
      link = &item->Next;
    }
  }
}

bool TMenuPainter::TakeMessage(MessageRecord& message) {
  if (current_ != MenuTheme::Dark) return false;
  switch (message.Msg) {
    case WM_MEASUREITEM:
    case WM_DRAWITEM: {
      if (!FromThisThread() || message.LParam == 0) return false;
      if (message.Msg == WM_MEASUREITEM) {
        auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        if (measure.CtlType != ODT_MENU || !Find(measure.itemData)) return false;
        Measure(measure);
      } else {
        const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        if (draw.CtlType != ODT_MENU || !Find(draw.itemData)) return false;
        Paint(draw);
      }
      message.Result = TRUE;
      return true;
    }
    case WM_MENUCHAR:
      return AnswerMenuChar(message);
    case WM_NCCALCSIZE:
      // The bar's items as they are now, before the platform measures it:
      // SetMenu and DrawMenuBar both come this way.
      if (HMENU bar = GetMenu(Window)) {
        DropStale(bar);
        Draw(bar, true);
      }
      return false;
    default:
      return false;
  }
}

void TMenuPainter::HandleMessage(MessageRecord& message) {
  switch (message.Msg) {
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT:  // the default procedure paints the whole frame anew
      if (current_ == MenuTheme::Dark) PaintBarRest();
      break;
    case WM_INITMENUPOPUP: {
      // After the window's procedure, which may have changed the items
      // (their state, a list of recent files), and before the platform
      // measures them.
      const HMENU menu = reinterpret_cast<HMENU>(message.WParam);
      if (current_ == MenuTheme::Dark && FromThisThread() && IsMenu(menu)) {
        DropStale(menu);
        Draw(menu, false);
      }
      break;
    }
    case WM_DPICHANGED:
      if (current_ == MenuTheme::Dark) Remeasure();
      break;
    default:
      // The user's settings or colours changed: whatever the message says,
      // the theme is resolved again from the settings themselves.
      Refresh();
      break;
  }
  // The window's procedure keeps its answer.
  message.Result = 0;
}

bool TMenuPainter::AnswerMenuChar(MessageRecord& message) {
  if (HIWORD(message.WParam) & MF_SYSMENU) return false;
  const HMENU menu = reinterpret_cast<HMENU>(message.LParam);
  if (!IsMenu(menu)) return false;
  const WCHAR typed = LOWORD(message.WParam);
  if (LowerAscii(typed) == 0) return false;
  const char key = LowerAscii(typed);
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) continue;
    const Item* item = Find(info.dwItemData);
    if (item && item->AccessKey == key) {
      message.Result = MAKELRESULT(position, MNC_EXECUTE);
      return true;
    }
  }
  return false;
}

void TMenuPainter::Remeasure() {
  if (font_) DeleteObject(font_);
  font_ = nullptr;
  // The platform keeps the sizes it measured until an item changes.
  const HMENU bar = GetMenu(Window);
  if (!bar) return;
  const int count = GetMenuItemCount(bar);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    if (GetMenuItemInfoW(bar, static_cast<UINT>(position), TRUE, &info)) {
      SetMenuItemInfoW(bar, static_cast<UINT>(position), TRUE, &info);
    }
  }
  DrawMenuBar(Window);
}

}  // namespace MenuDemo
