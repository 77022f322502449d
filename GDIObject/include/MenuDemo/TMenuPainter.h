/// \file
/// The drawing of a window's menus in the layer's dark theme.
#pragma once

#include <MenuDemo/MenuTheme.h>
#include <MenuDemo/TSubClass.h>

namespace MenuDemo {

/// Themes the menus of one window: its bar, the drop-downs and nested
/// drop-downs that open from it, and the context menus it owns while they
/// track. Made with new for the window (any window of the calling thread);
/// like every subclass object the Dispatcher deletes it at the window's
/// WM_DESTROY, and a program may delete it before, which gives the menus
/// back to the platform.
///
/// In Light and HighContrast the menus are the platform's own, untouched.
/// In Dark every string item and separator becomes owner-drawn as its menu
/// first shows (the bar at once, a drop-down at its WM_INITMENUPOPUP): its
/// item data then names a record of this object's that begins with an
/// MSAAMENUINFO, so a screen reader reads its label; the label, its
/// identifier, state and marks stay the item's. Picture items stay the
/// platform's. The object answers WM_MEASUREITEM and WM_DRAWITEM for its
/// own items, WM_MENUCHAR for their access keys, paints the bar's empty
/// part, and asks for the dark title bar (DWMWA_USE_IMMERSIVE_DARK_MODE).
/// It re-resolves the theme at WM_SETTINGCHANGE and re-measures at
/// WM_DPICHANGED. The font it draws with is its own, made for the window's
/// DPI and deleted once; every other object it makes lives for one drawing.
class TMenuPainter : public TSubClass {
 public:
  /// Themes window's menus as `theme` resolves (ResolveMenuTheme).
  explicit TMenuPainter(HWND window, MenuTheme theme = MenuTheme::System);
  /// Gives every item drawn back to the platform and deletes the font.
  ~TMenuPainter() override;

  /// Sets the theme asked for and applies what it resolves to, repainting
  /// the window's bar and frame when that changes.
  void SetTheme(MenuTheme theme);
  /// Resolves the theme asked for again (the user's setting may have
  /// changed) and applies it as SetTheme does.
  void Refresh();
  /// The theme asked for.
  MenuTheme Asked() const { return asked_; }
  /// What it resolved to at the last SetTheme or Refresh: never System.
  MenuTheme Current() const { return current_; }
  /// Items of the menus this object draws now.
  int DrawnItems() const;

  bool TakeMessage(MessageRecord& message) override;
  void HandleMessage(MessageRecord& message) override;

  struct Item;

 private:
  void Apply(MenuTheme resolved);
  // Makes menu's string items and separators owner-drawn, and those of the
  // drop-downs below it; the items drawn already keep their records.
  void Draw(HMENU menu, bool bar, int depth = 0);
  // Gives every item back to the platform and frees its record.
  void UndrawAll();
  // Frees the records of menu that no item of it names any more.
  void DropStale(HMENU menu);
  Item* Find(ULONG_PTR data) const;
  HFONT Font();
  void Measure(MEASUREITEMSTRUCT& measure);
  void Paint(const DRAWITEMSTRUCT& draw);
  bool AnswerMenuChar(MessageRecord& message);
  void PaintBarRest();
  void Remeasure();

  MenuTheme asked_;
  MenuTheme current_ = MenuTheme::Light;
  // Owned: the records of the items drawn, newest first, each freed once,
  // by UndrawAll or DropStale.
  Item* items_ = nullptr;
  // Owned: the menu font for fontDpi_, or null until first needed.
  HFONT font_ = nullptr;
  UINT fontDpi_ = 0;
};

}  // namespace MenuDemo
