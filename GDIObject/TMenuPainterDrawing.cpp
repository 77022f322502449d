// What TMenuPainter draws: the sizes of its items for the window's DPI,
// the items themselves and the empty part of the bar.
#include <MenuDemo/DpiScaling.h>
#include <MenuDemo/TMenuPainter.h>

#include "TMenuPainterItem.h"

namespace MenuDemo {

namespace {
// Room around an item's text, in units of 96 DPI.
constexpr int BarPadding = 8;
constexpr int TextPadding = 4;
constexpr int ShortcutGap = 24;
constexpr int SeparatorHeight = 7;

using MetricsForDpi = int(WINAPI*)(int index, UINT dpi);
using ParametersForDpi = BOOL(WINAPI*)(UINT action, UINT parameter, void* value, UINT update,
                                       UINT dpi);

FARPROC User32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleA("user32.dll");
  return user32 ? GetProcAddress(user32, name) : nullptr;
}

// A system metric for dpi; systems without per-DPI metrics give the
// system's, scaled.
int Metric(int index, UINT dpi) {
  // Looked up at each call: a local static would take the C++ library's
  // guarded initialisation, and its exception support, into every program.
  const auto forDpi = reinterpret_cast<MetricsForDpi>(
      reinterpret_cast<void*>(User32Function("GetSystemMetricsForDpi")));
  if (forDpi) return forDpi(index, dpi);
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi),
                static_cast<int>(WindowDpi(nullptr)));
}

// The menu font of the user's settings for dpi.
HFONT MakeMenuFont(UINT dpi) {
  const auto forDpi = reinterpret_cast<ParametersForDpi>(
      reinterpret_cast<void*>(User32Function("SystemParametersInfoForDpi")));
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    return CreateFontIndirectW(&metrics.lfMenuFont);
  }
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return nullptr;
  }
  metrics.lfMenuFont.lfHeight = MulDiv(metrics.lfMenuFont.lfHeight, static_cast<int>(dpi),
                                       static_cast<int>(WindowDpi(nullptr)));
  return CreateFontIndirectW(&metrics.lfMenuFont);
}

// The label's two parts: the text before the tab, and the shortcut text.
int TextLength(const wchar_t* label) {
  int length = 0;
  while (label[length] && label[length] != L'\t') ++length;
  return length;
}
const wchar_t* ShortcutOf(const wchar_t* label) {
  const int length = TextLength(label);
  return label[length] ? label + length + 1 : label + length;
}

SIZE TextSize(HDC dc, const wchar_t* text, int length) {
  RECT rect = {0, 0, 0, 0};
  if (length > 0) DrawTextW(dc, text, length, &rect, DT_SINGLELINE | DT_CALCRECT);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  if (!brush) return;
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// A check mark or a radio bullet in box.
void DrawMark(HDC dc, const RECT& box, bool radio, COLORREF colour) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  if (radio) {
    const HBRUSH brush = CreateSolidBrush(colour);
    if (!brush) return;
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const int radius = width / 4 + 1;
    const int x = box.left + width / 2;
    const int y = box.top + height / 2;
    Ellipse(dc, x - radius, y - radius, x + radius + 1, y + radius + 1);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    return;
  }
  const HPEN pen = CreatePen(PS_SOLID, width / 8 > 1 ? width / 8 : 1, colour);
  if (!pen) return;
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const POINT tick[] = {{box.left + width / 5, box.top + height / 2},
                        {box.left + width * 2 / 5, box.top + height * 7 / 10},
                        {box.left + width * 4 / 5, box.top + height * 3 / 10}};
  Polyline(dc, tick, 3);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}
}  // namespace

HFONT TMenuPainter::Font() {
  const UINT dpi = WindowDpi(Window);
  if (font_ && fontDpi_ == dpi) return font_;
  if (font_) DeleteObject(font_);
  font_ = MakeMenuFont(dpi);
  fontDpi_ = dpi;
  return font_;
}

void TMenuPainter::Measure(MEASUREITEMSTRUCT& measure) {
  const Item& item = *reinterpret_cast<const Item*>(measure.itemData);
  const UINT dpi = WindowDpi(Window);
  if (item.Separator) {
    measure.itemWidth = 0;
    measure.itemHeight = static_cast<UINT>(ScaleToDpi(SeparatorHeight, dpi));
    return;
  }
  const HDC dc = GetDC(Window);
  if (!dc) return;
  const HGDIOBJ old = SelectObject(dc, Font());
  const SIZE text = TextSize(dc, item.Label, TextLength(item.Label));
  const wchar_t* shortcut = ShortcutOf(item.Label);
  const SIZE keys = TextSize(dc, shortcut, lstrlenW(shortcut));
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(Window, dc);
  if (item.InBar) {
    measure.itemWidth = static_cast<UINT>(text.cx + 2 * ScaleToDpi(BarPadding, dpi));
    measure.itemHeight = static_cast<UINT>(Metric(SM_CYMENU, dpi));
    return;
  }
  const int check = Metric(SM_CXMENUCHECK, dpi);
  const int padding = ScaleToDpi(TextPadding, dpi);
  int width = check + 2 * padding + text.cx + check;
  if (keys.cx > 0) width += ScaleToDpi(ShortcutGap, dpi) + keys.cx;
  const int textHeight = metrics.tmHeight + 2 * padding;
  const int markHeight = Metric(SM_CYMENUCHECK, dpi) + padding;
  measure.itemWidth = static_cast<UINT>(width);
  measure.itemHeight = static_cast<UINT>(textHeight > markHeight ? textHeight : markHeight);
}

void TMenuPainter::Paint(const DRAWITEMSTRUCT& draw) {
  const Item& item = *reinterpret_cast<const Item*>(draw.itemData);
  const TMenuColours& colours = DarkMenuColours();
  const UINT dpi = WindowDpi(Window);
  const HDC dc = draw.hDC;
  const RECT& rect = draw.rcItem;
  const bool highlighted = (draw.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
  const bool disabled = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  const COLORREF background = item.InBar ? colours.Bar : colours.Menu;
  if (item.Separator) {
    Fill(dc, rect, background);
    const int padding = ScaleToDpi(TextPadding, dpi);
    const int thickness = ScaleToDpi(1, dpi);
    const int middle = (rect.top + rect.bottom) / 2;
    Fill(dc, {rect.left + padding, middle, rect.right - padding, middle + thickness},
         colours.Separator);
    return;
  }
  Fill(dc, rect, highlighted ? colours.Highlight : background);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, disabled ? colours.Disabled : colours.Text);
  const HGDIOBJ oldFont = SelectObject(dc, Font());
  const UINT prefix = (draw.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
  RECT textRect = rect;
  if (item.InBar) {
    DrawTextW(dc, item.Label, TextLength(item.Label), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER | prefix);
  } else {
    const int check = Metric(SM_CXMENUCHECK, dpi);
    const int padding = ScaleToDpi(TextPadding, dpi);
    if (draw.itemState & ODS_CHECKED) {
      const int markHeight = Metric(SM_CYMENUCHECK, dpi);
      const int top = (rect.top + rect.bottom - markHeight) / 2;
      DrawMark(dc, {rect.left + padding, top, rect.left + padding + check, top + markHeight},
               item.Radio, disabled ? colours.Disabled : colours.Text);
    }
    textRect.left += check + 2 * padding;
    textRect.right -= check;
    DrawTextW(dc, item.Label, TextLength(item.Label), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | prefix);
    const wchar_t* shortcut = ShortcutOf(item.Label);
    DrawTextW(dc, shortcut, lstrlenW(shortcut), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
}

void TMenuPainter::PaintBarRest() {
  const HMENU bar = GetMenu(Window);
  if (!bar) return;
  MENUBARINFO info = {};
  info.cbSize = sizeof info;
  RECT frame;
  if (!GetMenuBarInfo(Window, OBJID_MENU, 0, &info) || !GetWindowRect(Window, &frame)) return;
  RECT barRect = info.rcBar;
  OffsetRect(&barRect, -frame.left, -frame.top);
  const HRGN rest = CreateRectRgnIndirect(&barRect);
  if (!rest) return;
  const int count = GetMenuItemCount(bar);
  for (int position = 0; position < count; ++position) {
    RECT itemRect;
    if (!GetMenuItemRect(Window, bar, static_cast<UINT>(position), &itemRect)) continue;
    OffsetRect(&itemRect, -frame.left, -frame.top);
    const HRGN itemRegion = CreateRectRgnIndirect(&itemRect);
    if (!itemRegion) continue;
    CombineRgn(rest, rest, itemRegion, RGN_DIFF);
    DeleteObject(itemRegion);
  }
  if (const HDC dc = GetWindowDC(Window)) {
    if (const HBRUSH brush = CreateSolidBrush(DarkMenuColours().Bar)) {
      FillRgn(dc, rest, brush);
      DeleteObject(brush);
    }
    ReleaseDC(Window, dc);
  }
  DeleteObject(rest);
}

}  // namespace MenuDemo
