/// \file
/// Module APIControl: the platform's common controls as views of a window's
/// commands. It calls APIWindow, UtilClass and UtilFunc. Here, a toolbar:
/// a button for each command given a picture, its tooltip the command's
/// label and help, its state the command's, asked in the thread's idle time.
#pragma once

#include <MenuDemo/Platform.h>

#include <commctrl.h>

#include <cstddef>

#include <MenuDemo/TCommandTable.h>
#include <MenuDemo/TSubClass.h>

namespace MenuDemo {

class TAPIWindow2;

/// The first of the pictures of the system's view set (ViewPicture).
constexpr int ViewPictures = 0x100;

/// The picture `view` (VIEW_LARGEICONS to VIEW_VIEWMENU) of the system's
/// view set, for TToolButton::Picture.
constexpr int ViewPicture(int view) {
  return ViewPictures + view;
}

/// A button of a toolbar: the command it sends and its picture, one of the
/// system's standard pictures (STD_CUT to STD_PRINT) or one of its view
/// set (ViewPicture). Id 0 is a gap between groups of buttons.
struct TToolButton {
  UINT Id;          ///< the command; 0 for a gap
  int Picture = 0;  ///< STD_FILENEW, ViewPicture(VIEW_LIST)...
};

/// A toolbar at the top of a window's client area, whose buttons send the
/// window's commands (TAPIWindow2::AddCommand) as their menu items and
/// keys do. Each button is enabled and checked as its command's state says
/// (TAPIWindow2::AskState), asked in the thread's idle time
/// (AddIdleHandler), after each batch of messages and never on a timer; its
/// tooltip is the command's label and help. Its pictures are the system's,
/// 16 pixels at 96 DPI and 24 from 120 DPI on, chosen for the window's DPI
/// and chosen again, the control made anew, when a WM_DPICHANGED finds that
/// DPI changed.
///
/// A subclass object of the window (made by NewToolBar or Make, never
/// directly), which the Dispatcher deletes at the window's end; the
/// control, its child, goes with it.
class TToolBar : public TSubClass {
 public:
  /// The buttons a toolbar has at most, gaps included.
  static constexpr int MostButtons = 64;
  /// The longest tooltip, in bytes with the terminating zero.
  static constexpr int MostTipText = 256;

  /// A button as the toolbar keeps it: its command, picture and the texts
  /// of its tooltip, which the caller keeps alive as long as the window.
  struct Button {
    UINT Id;            ///< the command; 0 for a gap
    int Picture;        ///< as TToolButton::Picture
    const char* Label;  ///< the command's label, its access key's & left out in the tooltip
    const char* Help;   ///< the command's help, the tooltip's second line; null for none
  };

  /// A toolbar of `count` buttons for `window`, shown at once. Null, with
  /// nothing made and one line of debug output: a window that is not bound
  /// to the object (or has ended), no buttons or more than MostButtons, a
  /// picture that is no system picture, a button whose command the window
  /// has not, a label that is null, and a control that the platform cannot
  /// make.
  static TToolBar* Make(TAPIWindow2& window, const Button* buttons, int count);

  /// Takes the idle work away.
  ~TToolBar() override;

  /// The toolbar control, a child of Window; a new one after a change of
  /// DPI. Owned by Window, destroyed with it.
  HWND Control = nullptr;

  /// The toolbar's height in pixels, for the window's layout.
  int Height() const;
  /// The DPI the pictures were chosen for.
  UINT Dpi() const { return dpi_; }
  /// Asks each button's command for its state and shows it, as the idle
  /// time does; a program calls it to show a change at once.
  void ShowState();
  /// Sets each tooltip's text from its button's label and help again (for
  /// a label changed since).
  void ShowTips();

  /// WM_DPICHANGED, before the window's procedure: a new DPI makes the
  /// control anew, so that the window's own handler lays out with it.
  bool TakeMessage(MessageRecord& message) override;
  /// WM_SIZE, after the window's procedure: the control follows the width.
  void HandleMessage(MessageRecord& message) override;

 private:
  TToolBar(TAPIWindow2& window, const Button* buttons, int count);
  bool MakeControl();
  static void OnIdle(void* toolBar);

  TAPIWindow2* object_;  // the window's object, which outlives this one
  Button* buttons_;      // owned: a copy of the caller's
  BYTE* shown_;          // owned: the TBSTATE_ENABLED and TBSTATE_CHECKED each button shows
  int count_;
  UINT dpi_ = 0;
};

/// A toolbar for `window` (TToolBar::Make) of `buttons`, each a command of
/// `table` (a row's identifier), its tooltip that row's label and help; the
/// window has the table's commands (TCommandTable::AddCommands). Null, with
/// one line of debug output, for a button whose command has no row and for
/// whatever Make refuses.
template <typename Context, std::size_t Count>
TToolBar* NewToolBar(TAPIWindow2& window, const TCommandTable<Context>& table,
                     const TToolButton (&buttons)[Count]) {
  static_assert(Count <= TToolBar::MostButtons, "a toolbar has at most MostButtons buttons");
  TToolBar::Button made[Count];
  for (std::size_t at = 0; at < Count; ++at) {
    const UINT id = buttons[at].Id;
    const typename TCommandTable<Context>::Row* row = id ? table.Find(id) : nullptr;
    if (id && !row) {
      Refuse("NewToolBar", "a button's command has no row");
      return nullptr;
    }
    made[at] = TToolBar::Button{id, buttons[at].Picture, row ? row->Label : nullptr,
                                row ? row->Help : nullptr};
  }
  return TToolBar::Make(window, made, static_cast<int>(Count));
}

}  // namespace MenuDemo
