// Drives the menus that this thread tracks (a context menu's
// TrackPopupMenuEx, a bar's menu loop) as a user would, from inside their
// modal loop: it notes each drop-down that opens (WM_INITMENUPOPUP, with
// its owner), and each time the menu loop waits for input (WM_ENTERIDLE,
// MSGF_MENU) it runs the next step given, or closes the menu (EndMenu)
// when none is left, so that no test is left in a menu loop.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Brings the window to the front and waits for its activation, so that the
// activation does not close a menu the window then tracks. Each test run
// has a desktop of its own (tools/run-tests): a window that cannot take the
// front is a fault, and the failure names the window that holds it.
testing::AssertionResult ReadyForMenu(HWND window);

// The window in front: its class, caption and process, for a failure.
std::string FrontWindowDescription();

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
  // Whether the menu loop ran as a user's would: it waited for input and
  // kept the front until the steps had run. A failure says what held the
  // front instead. A menu is opened once: one that did not run is a fault.
  testing::AssertionResult Tracked() const;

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
  // Who took the front while the menu tracked, when another program did.
  std::string interruptedBy_;
};
