// A key through the keyed message loop, with a key table of 50 entries,
// against the same key through the plain loop: a key no entry has (the
// headline), and the key of an entry pressed without its modifiers, which
// the platform matches against the modifiers held. Batches of the two
// loops alternate, so both see the same machine.
#include <windows.h>

#include <cstdio>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/TKeyTable.h>
#include <MenuDemo/TLoopFilters.h>

#include "BenchStats.h"

using namespace MenuDemo;

namespace {

constexpr int Rounds = 61;
constexpr int KeysPerBatch = 500;
constexpr int TableKeys = 50;

LRESULT CALLBACK QuietProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = QuietProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "KeyLoopBench";
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, "KeyLoopBench", "keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                         200, nullptr, nullptr, windowClass.hInstance, nullptr);
}

// Nanoseconds per key: a batch of presses of the key, then the program's
// quit.
double TimeBatch(HWND window, UINT key, const TLoopFilters* filters) {
  PumpMessages();
  const LPARAM lParam = 1 | (static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16);
  for (int index = 0; index < KeysPerBatch; ++index) PostMessageA(window, WM_KEYDOWN, key, lParam);
  PostQuitMessage(0);
  const double start = NowNs();
  const int code = filters ? RunMessageLoopWith(*filters) : RunMessageLoop();
  const double elapsed = NowNs() - start;
  if (code != 0) {
    std::fprintf(stderr, "KeyLoopBench: the loop ended with %d\n", code);
    std::exit(1);
  }
  return elapsed / KeysPerBatch;
}

}  // namespace

int main() {
  HWND window = MakeWindow();
  if (!window) {
    std::fprintf(stderr, "KeyLoopBench: no window\n");
    return 1;
  }
  TKeyTable keys;
  for (int index = 0; index < TableKeys; ++index) {
    const bool letter = index < 26;
    const UINT key = letter ? 'A' + index : VK_F1 + (index - 26);
    if (!keys.Add(key, letter ? FCONTROL | FALT : FCONTROL, 1000 + index)) {
      std::fprintf(stderr, "KeyLoopBench: the table refused key %d\n", index);
      return 1;
    }
  }
  // The window's own keys, as a program gives each of its windows.
  TLoopFilters filters;
  if (!filters.AddKeys(window, &keys)) {
    std::fprintf(stderr, "KeyLoopBench: the window took no keys\n");
    return 1;
  }
  // '5' is no entry's key; Q is Ctrl+Alt+Q's.
  const struct {
    const char* name;
    UINT key;
    const char* figure;
  } cases[] = {
      {"a key no entry has", '5', "loop ratio keys/plain: "},
      {"an entry's key without its modifiers", 'Q', "loop ratio keys/plain, an entry's key: "},
  };
  for (const auto& each : cases) {
    Samples plain, keyed, ratios;
    TimeBatch(window, each.key, nullptr);
    TimeBatch(window, each.key, &filters);
    for (int round = 0; round < Rounds; ++round) {
      // Which goes first changes each round, so neither always follows
      // the other.
      double plainTime = 0;
      double keyedTime = 0;
      if (round % 2) {
        plainTime = TimeBatch(window, each.key, nullptr);
        keyedTime = TimeBatch(window, each.key, &filters);
      } else {
        keyedTime = TimeBatch(window, each.key, &filters);
        plainTime = TimeBatch(window, each.key, nullptr);
      }
      plain.Add(plainTime);
      keyed.Add(keyedTime);
      ratios.Add(keyedTime / plainTime);
    }
    std::printf("Message loop, %s: %d rounds of %d keys, alternating\n", each.name, Rounds,
                KeysPerBatch);
    std::printf("  plain loop:              %8.0f ns (min %.0f, max %.0f)\n", plain.Median(),
                plain.Min(), plain.Max());
    std::printf("  keyed loop, %d entries:  %8.0f ns (min %.0f, max %.0f)\n", TableKeys,
                keyed.Median(), keyed.Min(), keyed.Max());
    std::printf("%s%.3f\n", each.figure, ratios.Median());
  }
  DestroyWindow(window);
  return 0;
}
