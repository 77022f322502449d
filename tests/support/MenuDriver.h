// Drives the menus that this thread tracks (a context menu's
// TrackPopupMenuEx, a bar's menu loop) as a user would, from inside their
// modal loop: it notes each drop-down that opens (WM_INITMENUPOPUP, with
// its owner), and each time the menu loop waits for input (WM_ENTERIDLE,
// MSGF_MENU) it runs the next step given, or closes the menu (EndMenu)
// when none is left, so that no test is left in a menu loop.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <vector>

// Brings the window to the front and lets its activation arrive first, so
// that the activation does not close a menu the window then tracks. Another
// program on the shared screen may still take the front.
void ReadyForMenu(HWND window);

// Times a test tries a menu that another program's window closed: before
// the menu loop first waited (MenuDriver::Idles() still 0), or by taking
// the front from the program while the menu tracked. Enough for the
// presets' suites side by side, whose menu tests take the front from each
// other for seconds at a time.
constexpr int MenuAttempts = 20;

class MenuDriver {
 public:
  // Gets the owner of the menu and the menu's window, as WM_ENTERIDLE
  // names them.
  using Step = std::function<void(HWND owner, HWND menuWindow)>;

  MenuDriver();   // watches this thread's messages
  ~MenuDriver();  // stops watching
  MenuDriver(const MenuDriver&) = delete;
  MenuDriver& operator=(const MenuDriver&) = delete;

  bool Installed() const { return hook_ != nullptr; }
  // Adds a step, run at the next wait of a menu loop after the steps
  // before it; each step is followed by a WM_NULL posted to the menu, so
  // that the loop waits again after what the step posted.
  void Then(Step step);
  // A step after which nothing is posted: the loop then waits for what
  // the step set going (a timer).
  void ThenWait(Step step);
  // Steps that will choose or leave a menu by its keys, posted to the
  // queue the menu loop reads: VK_DOWN, VK_RETURN, VK_ESCAPE ...
  void ThenKeys(std::initializer_list<UINT> keys);

  struct Opened {
    HWND owner;
    HMENU menu;
  };
  // Every drop-down that opened, oldest first.
  const std::vector<Opened>& OpenedMenus() const { return opened_; }
  // How many of them were `menu`.
  int TimesOpened(HMENU menu) const;
  // The waits of menu loops so far.
  int Idles() const { return idles_; }
  // Forgets what it saw and plans its steps again from the first, for
  // another try of a menu that another program closed before it waited.
  void Rewind();
  // Whether the front went from this program to another during a menu loop
  // while the program's window stayed on the screen, which closes menus.
  bool Interrupted() const { return interrupted_; }
  // Whether to try again, while tries are left: the menu never waited for
  // input, or another program interrupted it before every step had run (a
  // menu whose last step ran may have chosen already: it is never retried).
  // Before a try again it gives the other program a little longer each
  // time to let go of the front, and a little more or less than another
  // process's driver would, so that two that collided do not again.
  bool ClosedEarly(int attempt) const;

 private:
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam);
  static MenuDriver* active_;
  HHOOK hook_ = nullptr;
  struct Planned {
    Step step;
    bool wake;
  };
  std::vector<Planned> steps_;
  std::size_t next_ = 0;
  std::vector<Opened> opened_;
  int idles_ = 0;
  bool inMenuLoop_ = false;
  bool interrupted_ = false;
};
