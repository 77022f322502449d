// A drop-down opened from the bar by its access key and closed by Escape,
// drawn by the layer in the dark theme against the platform's own drawing
// in the light one: two windows alike but for their theme, rounds of the
// two alternating, so both see the same machine.
#include <windows.h>

#include <cstdio>

#include <MenuDemo/TMenuPainter.h>

#include "BenchStats.h"

using namespace MenuDemo;

namespace {

constexpr int Rounds = 41;
constexpr int OpensPerRound = 20;

// Drop-downs opened, counted so that a round that opened none is no figure.
int opened = 0;

LRESULT CALLBACK BenchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITMENUPOPUP) {
    ++opened;
    // Typed as the drop-down opens: the first Escape closes it, the second
    // leaves the bar.
    for (int key = 0; key < 2; ++key) {
      PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1);
      PostMessageA(window, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0000001u));
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND MenuWindow(MenuTheme theme) {
  const HWND window =
      CreateWindowExA(0, "MenuOpenBench", "menu open bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                      480, 320, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) return nullptr;
  const HMENU bar = CreateMenu();
  const HMENU file = CreatePopupMenu();
  const char* const labels[] = {"&New\tCtrl+N", "&Open...\tCtrl+O",  "&Save\tCtrl+S",
                                "Save &As...",  "&Print...\tCtrl+P", "E&xit"};
  UINT id = 100;
  for (const char* label : labels) AppendMenuA(file, MF_STRING, id++, label);
  AppendMenuA(file, MF_SEPARATOR, id++, nullptr);
  AppendMenuA(file, MF_STRING | MF_CHECKED, id++, "&Word wrap");
  AppendMenuA(file, MF_STRING | MF_GRAYED, id++, "&Recent");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  AppendMenuA(bar, MF_STRING, id++, "&Help");
  SetMenu(window, bar);
  new TMenuPainter(window, theme);
  return window;
}

// Nanoseconds for one opening and closing.
double TimeRound(HWND window) {
  SetForegroundWindow(window);
  PumpMessages();
  const double start = NowNs();
  for (int open = 0; open < OpensPerRound; ++open) {
    const int before = opened;
    SendMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    if (opened != before + 1) {
      std::fprintf(stderr, "MenuOpenBench: Alt+F opened no drop-down\n");
      std::exit(1);
    }
  }
  const double elapsed = NowNs() - start;
  PumpMessages();
  return elapsed / OpensPerRound;
}

}  // namespace

int main() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = BenchProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "MenuOpenBench";
  RegisterClassA(&windowClass);
  const HWND light = MenuWindow(MenuTheme::Light);
  const HWND dark = MenuWindow(MenuTheme::Dark);
  if (!light || !dark) {
    std::fprintf(stderr, "MenuOpenBench: no window\n");
    return 1;
  }
  TimeRound(light);
  TimeRound(dark);
  Samples lightTimes, darkTimes, ratios;
  for (int round = 0; round < Rounds; ++round) {
    double darkTime = 0;
    double lightTime = 0;
    if (round % 2) {
      lightTime = TimeRound(light);
      darkTime = TimeRound(dark);
    } else {
      darkTime = TimeRound(dark);
      lightTime = TimeRound(light);
    }
    lightTimes.Add(lightTime / 1000);
    darkTimes.Add(darkTime / 1000);
    ratios.Add(darkTime / lightTime);
  }
  std::printf("A drop-down opened by Alt+F and closed by Escape, %d rounds of %d, alternating\n",
              Rounds, OpensPerRound);
  PrintHeader("", "us an opening");
  PrintRow("the platform's drawing (light)", lightTimes);
  PrintRow("the layer's drawing (dark)", darkTimes);
  std::printf("menu open ratio dark/light: %.3f\n", ratios.Median());
  DestroyWindow(dark);
  DestroyWindow(light);
  return 0;
}
