/// \file
/// A status line at the bottom of a window: the help of the menu item
/// highlighted, and parts that the program adds (a caret's place, a mode).
#pragma once

#include <MenuDemo/Platform.h>

#include <MenuDemo/TCommandTable.h>
#include <MenuDemo/THandler.h>
#include <MenuDemo/TSubClass.h>

namespace MenuDemo {

/// A status line (the platform's status bar) along the bottom of a window's
/// client area. Its first part, which takes the width the others leave,
/// shows the help of the menu item highlighted (the Help lookup of a
/// WM_MENUSELECT) and is cleared as the menu closes; the program adds
/// parts after it, each of a width given at 96 DPI and scaled to the
/// window's, its height scaled too. A subclass object of the window (made
/// by NewStatusLine or Make, never directly), which the Dispatcher deletes
/// at the window's end; the control, its child, goes with it.
class TStatusLine : public TSubClass {
 public:
  /// The parts a status line has at most, the help's included.
  static constexpr int MostParts = 8;
  /// What the first part shows for a WM_MENUSELECT: never null.
  using HelpLookup = THandler<const char*(const MessageRecord& message)>;

  /// A status line for `window`, a window of the calling thread, showing
  /// what `help` finds for each WM_MENUSELECT. Null, with nothing made and
  /// one line of debug output: an empty lookup, a window that cannot be
  /// hooked, and a control that the platform cannot make.
  static TStatusLine* Make(HWND window, HelpLookup help);

  /// Adds a part at the right end, `width` pixels wide at 96 DPI; answers
  /// its index for SetText (1 for the first added). -1, with one line of
  /// debug output, for a width below 1 or above 2000 and beyond MostParts.
  int AddPart(int width);
  /// Shows `text` in part `part` (0 is the help's). False for a part that
  /// is not there.
  bool SetText(int part, const char* text);

  /// The status line's height in pixels, for the window's layout.
  int Height() const;

  /// The status bar control, a child of Window, destroyed with it.
  HWND Control = nullptr;

  /// WM_SIZE, WM_MENUSELECT and WM_DPICHANGED, after the window's procedure.
  void HandleMessage(MessageRecord& message) override;

 private:
  TStatusLine(HWND window, HelpLookup help);
  void Lay();  // the parts' edges and the height, for the width and the DPI

  HelpLookup help_;
  int widths_[MostParts] = {};  // of the added parts, at 96 DPI; [0] unused
  int parts_ = 1;
};

/// A status line for `window` (TStatusLine::Make) that shows the help of
/// `table`'s rows (TCommandTable::HelpFor), a table that outlives the
/// window.
template <typename Context>
TStatusLine* NewStatusLine(HWND window, const TCommandTable<Context>& table) {
  return TStatusLine::Make(
      window, [&table](const MessageRecord& message) { return table.HelpFor(message); });
}

}  // namespace MenuDemo
