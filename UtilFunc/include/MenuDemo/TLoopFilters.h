/// \file
/// What RunMessageLoopWith, the keyed form of the loop, offers each
/// message before it is dispatched: the top-level windows' key tables and
/// the modeless windows registered.
#pragma once

#include <MenuDemo/Platform.h>

namespace MenuDemo {

class TKeyTable;

/// The keys of each top-level window and the modeless dialogs and windows
/// whose keyboard navigation (Tab, the arrows, Enter, Esc, mnemonics) the
/// loop runs. Owns neither the tables nor the windows; the caller keeps a
/// table alive while it is set here. Changed at any time on the loop's
/// thread, from a handler in the loop too.
class TLoopFilters {
 public:
  /// The modeless windows registered at most.
  static constexpr int MostModeless = 32;
  /// The windows with keys of their own (AddKeys) at most.
  static constexpr int MostKeyWindows = 32;

  /// Deprecated: AddKeys gives each top-level window keys of its own, with
  /// nothing to change as another becomes active. Sets the one key table
  /// whose keys send commands to `window` and the windows inside it; null
  /// for either takes these keys away. Offered a key before AddKeys' tables.
  void SetKeys(HWND window, const TKeyTable* keys);
  /// Gives the top-level window `window` the key table `keys`: a key
  /// pressed in the window or any window inside it (its controls, their
  /// children), active or not, sends its command to `window`. Each window
  /// has its own table; several may share one. Refused (false, said
  /// through ReportRefusal, nothing changed): a null table, a handle that
  /// is not a window, one of another thread, a child window, one with keys
  /// already, and when MostKeyWindows have. A window destroyed with keys
  /// is passed over and its place taken by the next one given keys; a
  /// program takes a window's keys away (RemoveKeys) as it ends when the
  /// table may go first.
  bool AddKeys(HWND window, const TKeyTable* keys);
  /// Takes the window's keys away; false when it had none here.
  bool RemoveKeys(HWND window);
  /// The windows with keys (AddKeys), destroyed ones included.
  int KeyWindowCount() const { return keyWindowCount_; }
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

  /// Offers a retrieved message to the key table of the top-level window
  /// it is for (only a key for that window or a window inside it, so a key
  /// typed in a modeless window is that window's) and then to the modeless
  /// window it is for; true when one of them took it, and it is then not
  /// to be dispatched.
  bool Take(MSG& message) const;

 private:
  static bool IsWithin(HWND window, HWND outer);  // the window itself or one inside it
  static bool TakeForModeless(const TLoopFilters& filters, MSG& message);

  // SetKeys'.
  HWND keyWindow_ = nullptr;
  const TKeyTable* keys_ = nullptr;
  // AddKeys': a top-level window and its table, neither owned.
  struct KeyWindow {
    HWND window;
    const TKeyTable* keys;
  };
  KeyWindow keyWindows_[MostKeyWindows] = {};
  int keyWindowCount_ = 0;
  HWND modeless_[MostModeless] = {};
  int modelessCount_ = 0;
  // TakeForModeless from the first AddModeless on: reached through this,
  // the modeless windows' object (and its IsDialogMessageA) is linked only
  // into a program that registers some.
  bool (*takeModeless_)(const TLoopFilters& filters, MSG& message) = nullptr;
};

}  // namespace MenuDemo
