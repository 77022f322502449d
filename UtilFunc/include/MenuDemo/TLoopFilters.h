/// \file
/// What RunMessageLoopWith, the keyed form of the loop, offers each
/// message before it is dispatched: a window's key table and the modeless
/// windows registered.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

class TKeyTable;

/// The keys of one window and the modeless dialogs and windows whose
/// keyboard navigation (Tab, the arrows, Enter, Esc, mnemonics) the loop
/// runs. Owns neither the table nor the windows; the caller keeps the
/// table alive while it is set here. Changed at any time on the loop's
/// thread, from a handler in the loop too.
class TLoopFilters {
 public:
  /// The modeless windows registered at most.
  static constexpr int MostModeless = 32;

  /// Sets the key table whose keys send commands to `window`; null for
  /// either takes the keys away.
  void SetKeys(HWND window, const TKeyTable* keys);
  /// Registers a modeless dialog or window. Refused (false, one line of
  /// debug output, Refuse) with the last error ERROR_INVALID_WINDOW_HANDLE
  /// for a handle that is not a window, ERROR_WINDOW_OF_OTHER_THREAD for
  /// one of another thread, ERROR_ALREADY_EXISTS for one registered
  /// already and ERROR_NOT_ENOUGH_MEMORY when MostModeless are.
  bool AddModeless(HWND window);
  /// Takes a modeless window out; false when it was not registered. A
  /// window destroyed while registered is passed over, and its place is
  /// taken by the next one registered.
  bool RemoveModeless(HWND window);
  /// The modeless windows registered, destroyed ones included.
  int ModelessCount() const { return modelessCount_; }

  /// Offers a retrieved message to the key table (only a key for the keys'
  /// window or a window inside it, so a key typed in a modeless window is
  /// that window's) and then to the modeless window it is for; true when
  /// one of them took it, and it is then not to be dispatched.
  bool Take(MSG& message) const;

 private:
  static bool IsWithin(HWND window, HWND outer);  // the window itself or one inside it
  static bool TakeForModeless(const TLoopFilters& filters, MSG& message);

  HWND keyWindow_ = nullptr;
  const TKeyTable* keys_ = nullptr;
  HWND modeless_[MostModeless] = {};
  int modelessCount_ = 0;
  // TakeForModeless from the first AddModeless on: reached through this,
  // the modeless windows' object (and its IsDialogMessageA) is linked only
  // into a program that registers some.
  bool (*takeModeless_)(const TLoopFilters& filters, MSG& message) = nullptr;
};

}  // namespace MenuDemo
