// Seeded streams of messages for the storm tests, and the knobs that size
// the long runs. Only messages whose parameters are plain numbers (or a
// device context the caller holds) are drawn, and none that would open a
// modal loop (menu tracking, a message box) or end the window: no Exit or
// About as a menu selection, no Alt, F10 or context-menu keys, no clicks
// outside the client area.
#pragma once

#include <windows.h>

#include <cstdint>
#include <random>
#include <vector>

struct StormMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
};

class StormGenerator {
 public:
  // `commands` are sent as menu selections (notification 0, LParam 0); 200
  // and 202 are dropped from them. `dc` goes with WM_ERASEBKGND; with a null
  // one (a DC is no use in another process) no WM_ERASEBKGND is drawn. Mouse
  // positions fall inside the window's client area as it is now.
  StormGenerator(std::uint32_t seed, HWND window, HDC dc, const std::vector<UINT>& commands);

  StormMessage Next();

 private:
  std::uint32_t Below(std::uint32_t bound) { return random_() % bound; }
  StormMessage Command();
  StormMessage RandomCommand();
  StormMessage SetCursorMessage();
  StormMessage MouseMessage();
  StormMessage KeyMessage();

  std::mt19937 random_;
  HWND window_;
  HDC dc_;
  std::vector<UINT> commands_;
  int clientWidth_;
  int clientHeight_;
};

// MENUDEMO_SOAK_SCALE, at least 1: multiplies the counts of the long runs.
int SoakScale();
// MENUDEMO_STORM_SEED when set, otherwise `fallback`.
std::uint32_t StormSeed(std::uint32_t fallback);
