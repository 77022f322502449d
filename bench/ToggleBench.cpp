// Latency of the Test! command on the program's own window, built in-process
// as the program builds it: one WM_COMMAND 201 that inserts "&Option" and the
// repaint it causes, then one that removes it again, alternately.
#include <windows.h>

#include <cstdio>

#include <MenuDemo/StandardCommands.h>

#include "Application.h"
#include "BenchStats.h"

using namespace MenuDemo;

namespace {

constexpr int Rounds = 41;
// Items on the bar with "&Option" out and in: File, Test!, Help (+ Option).
constexpr int BarItemsHidden = 3;
constexpr int BarItemsShown = 4;

// The command plus the menu-bar repaint it leaves pending; true when the bar
// then holds `expectedItems` items.
bool TimedTest(HWND window, int expectedItems, Samples& commandOnly, Samples& withRepaint) {
  const double begin = NowNs();
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(TestCommand, 0), 0);
  const double sent = NowNs();
  UpdateWindow(window);
  PumpMessages();
  const double painted = NowNs();
  commandOnly.Add((sent - begin) / 1e3);
  withRepaint.Add((painted - begin) / 1e3);
  return GetMenuItemCount(GetMenu(window)) == expectedItems;
}

// The repaint part on its own: the bar redrawn with nothing changed.
void TimedRedrawOnly(HWND window, Samples& samples) {
  const double begin = NowNs();
  DrawMenuBar(window);
  UpdateWindow(window);
  PumpMessages();
  samples.Add((NowNs() - begin) / 1e3);
}

}  // namespace

int main() {
  if (!OpenMainWindow()) {
    std::fprintf(stderr, "ToggleBench: the main window was not created\n");
    return 1;
  }
  const HWND window = MainWindow->Handle;
  PumpMessages();
  if (GetMenuItemCount(GetMenu(window)) != BarItemsHidden) {
    std::fprintf(stderr, "ToggleBench: the menu bar is not File, Test!, Help\n");
    return 1;
  }
  Samples insertCommand, insertRepaint, removeCommand, removeRepaint, redrawOnly;
  // The first pair warms the menu code and the drop-down's item sizes.
  for (int round = -1; round < Rounds; ++round) {
    Samples discard[4];
    const bool keep = round >= 0;
    if (!TimedTest(window, BarItemsShown, keep ? insertCommand : discard[0],
                   keep ? insertRepaint : discard[1]) ||
        !TimedTest(window, BarItemsHidden, keep ? removeCommand : discard[2],
                   keep ? removeRepaint : discard[3])) {
      std::fprintf(stderr, "ToggleBench: Test! did not insert and remove \"&Option\"\n");
      return 1;
    }
    Samples discardRedraw;
    TimedRedrawOnly(window, keep ? redrawOnly : discardRedraw);
  }
  std::printf("Test! latency: %d rounds, insert and remove alternating\n", Rounds);
  PrintHeader("one Test! command", "us");
  PrintRow("insert \"&Option\": command only", insertCommand);
  PrintRow("insert \"&Option\": command + repaint", insertRepaint);
  PrintRow("remove \"&Option\": command only", removeCommand);
  PrintRow("remove \"&Option\": command + repaint", removeRepaint);
  PrintRow("DrawMenuBar + repaint alone, no change", redrawOnly);
  std::printf("test latency insert+redraw: %.1f us\n", insertRepaint.Median());
  std::printf("test latency remove+redraw: %.1f us\n", removeRepaint.Median());
  DestroyWindow(window);
  return 0;
}
