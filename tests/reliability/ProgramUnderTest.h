// What the long runs measure on the program's own window (ProgramWindow): an independent model of
// the Option drop-down's state to compare the platform's menus with, and the process figures (USER
// and GDI objects, memory, live heap blocks).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

// A top-level window of the class that belongs to this process, or null.
// Other test programs may run at the same time on the same Wine server.
HWND FindOwnWindow(const char* className);

// What the commands sent so far imply for the bar and the Option marks.
struct OptionModel {
  bool shown = false;
  bool checked[2] = {false, false};  // 203, 204
  UINT radio = 0;                    // 205 .. 207, or 0 for none

  // Applies one WM_COMMAND as the program's rules say: the standard
  // commands act on notification 0 whatever LParam is, the marks move only
  // for a menu selection (notification 0 and LParam 0).
  void Apply(WPARAM wParam, LPARAM lParam);
};

// Empty when the window's bar and the Option drop-down read back as the
// model says; otherwise the first difference, in words.
std::string Divergence(HWND window, const OptionModel& model);

// The menu handles of the program: the bar and its three drop-downs.
std::vector<HMENU> ProgramMenus(HWND window);
int LiveMenus(const std::vector<HMENU>& menus);

struct ProcessFigures {
  DWORD userObjects;  // GetGuiResources; 0 where the platform does not count
  DWORD gdiObjects;
  std::size_t privateBytes;  // GetProcessMemoryInfo: private bytes or commit charge
  std::size_t workingSet;
  std::size_t liveBlocks;  // the checking allocator's
  std::size_t liveBytes;
};
ProcessFigures ReadFigures();
// Whether the platform counts this process's USER and GDI objects: a process
// with a window has USER objects, so 0 means it does not (Wine answers 0).
inline bool GuiObjectsCounted(const ProcessFigures& figures) {
  return figures.userObjects != 0;
}
// What the long runs print when it does not.
constexpr char GuiObjectsNotCounted[] =
    "USER and GDI object counts not compared: GetGuiResources answers 0 here; the menu, brush and "
    "DestroyMenu counts through the import table stand in";
void PrintFigures(const char* when, const ProcessFigures& figures);
