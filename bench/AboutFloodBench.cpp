// How long the program takes to end when WM_CLOSE comes behind a flood of
// posted About commands (any process on the desktop can post them), beside
// the same with one About, for scale. Each round starts MenuDemo.exe afresh,
// posts the commands and WM_CLOSE, and times from the first post to the
// process's end; the two kinds of round alternate.
//   AboutFloodBench.exe ROUNDS
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "BenchStats.h"
#include "ProgramRun.h"
#include "TestWindows.h"

namespace {

constexpr UINT AboutCommand = 202;
constexpr int Flood = 1000;
constexpr DWORD WindowWaitMs = 30000;
constexpr DWORD ExitWaitMs = 120000;

// One round: the milliseconds from the first post to the end, or a
// negative figure when the program did not start or end with 0.
double Round(const std::string& program, int abouts) {
  ProgramRun run(program);
  const HWND window = run.Started() ? run.WaitForWindow("MenuDemo", WindowWaitMs) : nullptr;
  if (!window) return -1;
  const double start = NowNs();
  for (int i = 0; i < abouts; ++i) {
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(AboutCommand, 0), 0);
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
  const long code = run.WaitForExit(ExitWaitMs);
  const double elapsed = (NowNs() - start) / 1e6;
  return code == 0 ? elapsed : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  const std::string program = BesideThisExecutable("MenuDemo.exe");
  Samples once;
  Samples flood;
  for (int round = 0; round < rounds; ++round) {
    const double one = Round(program, 1);
    const double many = Round(program, Flood);
    if (one < 0 || many < 0) {
      std::fprintf(stderr, "bench: %s did not start, or did not end with 0\n", program.c_str());
      return 1;
    }
    once.Add(one);
    flood.Add(many);
  }
  std::printf("About commands posted to MenuDemo.exe, then WM_CLOSE: until the process ended\n");
  std::printf("(median of %d rounds, min-max)\n", rounds);
  std::printf("about once: 1 posted then WM_CLOSE: %.0f ms (%.0f-%.0f)\n", once.Median(),
              once.Min(), once.Max());
  std::printf("about flood: %d posted then WM_CLOSE: %.0f ms (%.0f-%.0f)\n", Flood, flood.Median(),
              flood.Min(), flood.Max());
  return 0;
}
