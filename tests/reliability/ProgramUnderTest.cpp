/*
 * Tracks the menu state that a run of WM_COMMAND messages implies and compares it with what the
 * platform reports for the real menus. A caller gives each message to both the window and the
 * model, then asks for the first difference, where an empty string means agreement. The comparison
 * also reads the program's own menu objects, not just the window's bar. The remaining functions
 * sample menu handles and process resources, so a caller can compare figures from before and after
 * a run.
 */
#include "ProgramUnderTest.h"

#include <psapi.h>

#include <cstdio>

#include <MenuDemo/StandardCommands.h>

#include "CheckingAllocator.h"
#include "DemoMenus.h"
#include "MenuReadback.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

// GetMenuItemCount, which this is compared with, counts separators as items too.
constexpr int OptionItems = 9;

std::string Describe(const std::vector<std::string>& texts) {
  std::string joined;
  for (const auto& text : texts) joined += (joined.empty() ? "" : ", ") + text;
  return "[" + joined + "]";
}

}  // namespace

HWND FindOwnWindow(const char* className) {
  return WindowOfProcess(className, GetCurrentProcessId());
}

void OptionModel::Apply(WPARAM wParam, LPARAM lParam) {
  // An accelerator has 1 in the high word, so 0x000100CB (code 1, identifier 203) changes nothing
  // here.
  if (HIWORD(wParam) != 0) return;
  const UINT id = LOWORD(wParam);
  // Stays above the LParam test: a nonzero LParam still toggles the drop-down but moves no mark.
  if (id == TestCommand) shown = !shown;
  if (lParam != 0) return;
  if (id == Option1Command || id == Option2Command) {
    checked[id - Option1Command] = !checked[id - Option1Command];
  } else if (id >= AlphaCommand && id <= GammaCommand) {
    // Picking the marked item again changes nothing, and no command returns this to 0.
    radio = id;
  }
}

std::string Divergence(HWND window, const OptionModel& model) {
  const HMENU bar = GetMenu(window);
  if (!bar) return "the window has no menu bar";
  std::vector<std::string> expected = {"&File", "&Test!", "&Help"};
  std::vector<UINT> ids = {FileMenuId, TestCommand, HelpMenuId};
  if (model.shown) {
    // Index 2 lies between "&Test!" and "&Help"; both lists take the insertion there to stay
    // parallel.
    expected.insert(expected.begin() + 2, "&Option");
    ids.insert(ids.begin() + 2, OptionMenuId);
  }
  const std::vector<std::string> texts = ItemTexts(bar);
  // Once this passes, texts is as long as ids, so indexing it in the loop below is in range.
  if (texts != expected) return "bar reads " + Describe(texts) + ", expected " + Describe(expected);
  for (std::size_t position = 0; position < ids.size(); ++position) {
    const ItemReadback item = ReadItem(bar, static_cast<int>(position));
    if (!item.ok || item.id != ids[position])
      return "bar item " + texts[position] + " has the wrong identifier";
  }
  if (model.shown && ReadItem(bar, 2).submenu != OptionMenu->Menu)
    return "\"&Option\" opens another menu";
  // The flag is the inverse of shown, so equal values mean a mismatch.
  if (OptionMenuHidden == model.shown) return "OptionMenuHidden disagrees with the bar";

  // Taken from the object rather than the bar, so marks are compared even while the drop-down is
  // out of it.
  const HMENU option = OptionMenu->Menu;
  if (GetMenuItemCount(option) != OptionItems) return "the Option drop-down lost or gained items";
  for (int index = 0; index < 2; ++index) {
    const UINT id = Option1Command + index;
    const bool checked = (GetMenuState(option, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    if (checked != model.checked[index]) {
      return "item " + std::to_string(id) + (checked ? " is checked" : " is not checked");
    }
  }
  int marks = 0;
  for (UINT id = AlphaCommand; id <= GammaCommand; ++id) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_FTYPE;
    if (!GetMenuItemInfoA(option, id, FALSE, &info))
      return "radio item " + std::to_string(id) + " unreadable";
    const bool checked = (info.fState & MFS_CHECKED) != 0;
    marks += checked ? 1 : 0;
    // With radio at 0 no identifier matches, so every item must be unmarked.
    if (checked != (model.radio == id)) {
      return "radio item " + std::to_string(id) +
             (checked ? " carries the mark" : " lacks the mark");
    }
  }
  if (marks > 1) return "more than one radio mark";
  return "";
}

std::vector<HMENU> ProgramMenus(HWND window) {
  // Callers rely on this order: index 0 is the bar and index 3 the Option drop-down.
  return {GetMenu(window), FileMenu->Menu, HelpMenu->Menu, OptionMenu->Menu};
}

int LiveMenus(const std::vector<HMENU>& menus) {
  int live = 0;
  // IsMenu accepts destroyed handles, so a list taken earlier can be counted after the window is
  // gone.
  for (const HMENU menu : menus) live += IsMenu(menu) ? 1 : 0;
  return live;
}

ProcessFigures ReadFigures() {
  // Zeroed first, so the memory figures stay 0 if the query below fails.
  ProcessFigures figures{};
  figures.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  figures.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof memory)) {
    // Wine leaves PrivateUsage at 0; the commit charge stands in for it.
    figures.privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
    figures.workingSet = memory.WorkingSetSize;
  }
  const CheckingAllocator::Figures heap = CheckingAllocator::Current();
  figures.liveBlocks = heap.liveBlocks;
  figures.liveBytes = heap.liveBytes;
  return figures;
}

void PrintFigures(const char* when, const ProcessFigures& figures) {
  std::printf(
      "  %-22s USER objects %lu, GDI objects %lu, private %lu KiB, working set %lu KiB, "
      "heap %lu blocks / %lu bytes live\n",
      when, static_cast<unsigned long>(figures.userObjects),
      static_cast<unsigned long>(figures.gdiObjects),
      static_cast<unsigned long>(figures.privateBytes / 1024),
      static_cast<unsigned long>(figures.workingSet / 1024),
      static_cast<unsigned long>(figures.liveBlocks),
      static_cast<unsigned long>(figures.liveBytes));
  std::fflush(stdout);
}
