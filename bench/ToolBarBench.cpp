// The loop's cost per message with a 10-button toolbar whose state is
// asked in the idle time, against the same loop without: batches of
// messages to a plain window, the next batch posted from idle work once
// the queue is empty, so that each batch ends in one idle time, as input
// comes. Rounds of the two alternate, so both see the same machine.
#include <windows.h>

#include <cstdio>

#include <MenuDemo/IdleTime.h>
#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/TToolBar.h>

#include "BenchStats.h"

using namespace MenuDemo;

namespace {

constexpr int Rounds = 41;
constexpr int BatchesPerRound = 400;

struct Document {
  bool enabled[10] = {true, true, false, true, true, false, true, true, true, false};
};

template <int At>
bool Enabled(const Document& document) {
  return document.enabled[At];
}
void Nothing(Document&) {}

using Table = TCommandTable<Document>;
constexpr Table::Row Rows[] = {
    {0, "&Bench"},
    {100, "&New", 0, 0, "Help", Nothing, Enabled<0>},
    {101, "&Open", 0, 0, "Help", Nothing, Enabled<1>},
    {102, "&Save", 0, 0, "Help", Nothing, Enabled<2>},
    {103, "Cu&t", 0, 0, "Help", Nothing, Enabled<3>},
    {104, "&Copy", 0, 0, "Help", Nothing, Enabled<4>},
    {105, "&Paste", 0, 0, "Help", Nothing, Enabled<5>},
    {106, "&Undo", 0, 0, "Help", Nothing, Enabled<6>},
    {107, "&Redo", 0, 0, "Help", Nothing, Enabled<7>},
    {108, "&Find", 0, 0, "Help", Nothing, Enabled<8>, Enabled<9>},
    {109, "&Print", 0, 0, "Help", Nothing, Enabled<9>, Enabled<0>},
};
constexpr Table Commands(Rows);
constexpr TToolButton Buttons[] = {{100, STD_FILENEW}, {101, STD_FILEOPEN}, {102, STD_FILESAVE},
                                   {103, STD_CUT},     {104, STD_COPY},     {105, STD_PASTE},
                                   {106, STD_UNDO},    {107, STD_REDOW},    {108, STD_FIND},
                                   {109, STD_PRINT}};

LRESULT CALLBACK QuietProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

struct Pacer {
  HWND target;
  int perBatch;
  int left;
};

// Idle work after the toolbar's: the next batch, or the end of the loop.
void PostNextBatch(void* data) {
  Pacer& pacer = *static_cast<Pacer*>(data);
  if (pacer.left-- == 0) {
    PostQuitMessage(0);
    return;
  }
  for (int at = 0; at < pacer.perBatch; ++at) PostMessageA(pacer.target, WM_NULL, 0, 0);
}

// Nanoseconds per message through the loop, with or without a toolbar.
double TimeRound(HWND target, int perBatch, bool toolBar, Document& document) {
  HWND window = nullptr;
  if (toolBar) {
    auto* object = new TAPIWindow2(nullptr, "toolbar bench");
    if (!object->CreateAndShow() || !Commands.AddCommands(*object, document) ||
        !NewToolBar(*object, Commands, Buttons)) {
      std::fprintf(stderr, "ToolBarBench: no toolbar\n");
      std::exit(1);
    }
    window = object->Handle;
  }
  PumpMessages();
  Pacer pacer{target, perBatch, BatchesPerRound};
  AddIdleHandler(&PostNextBatch, &pacer);
  const double start = NowNs();
  const int code = RunMessageLoop();
  const double elapsed = NowNs() - start;
  RemoveIdleHandler(&PostNextBatch, &pacer);
  if (window) DestroyWindow(window);
  PumpMessages();
  if (code != 0) {
    std::fprintf(stderr, "ToolBarBench: the loop ended with %d\n", code);
    std::exit(1);
  }
  return elapsed / (static_cast<double>(BatchesPerRound) * perBatch);
}

}  // namespace

int main() {
  // Every WM_QUIT ends the loop here, the toolbar's window alive or not.
  SetLoopKeeper(nullptr);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = QuietProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "ToolBarBench";
  RegisterClassA(&windowClass);
  const HWND target = CreateWindowExA(0, "ToolBarBench", "target", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                      100, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!target) {
    std::fprintf(stderr, "ToolBarBench: no window\n");
    return 1;
  }
  Document document;
  // A batch of 10: about what a key press or a click brings; and a batch of
  // one message, where every message ends in an idle time.
  const struct {
    int perBatch;
    const char* figure;
  } cases[] = {
      {10, "update ratio toolbar/none: "},
      {1, "update ratio toolbar/none, one message a batch: "},
  };
  for (const auto& each : cases) {
    Samples none, toolBar, ratios;
    TimeRound(target, each.perBatch, true, document);
    TimeRound(target, each.perBatch, false, document);
    for (int round = 0; round < Rounds; ++round) {
      double withTime = 0;
      double withoutTime = 0;
      if (round % 2) {
        withoutTime = TimeRound(target, each.perBatch, false, document);
        withTime = TimeRound(target, each.perBatch, true, document);
      } else {
        withTime = TimeRound(target, each.perBatch, true, document);
        withoutTime = TimeRound(target, each.perBatch, false, document);
      }
      none.Add(withoutTime);
      toolBar.Add(withTime);
      ratios.Add(withTime / withoutTime);
    }
    std::printf("Message loop, batches of %d, %d rounds of %d batches, alternating\n",
                each.perBatch, Rounds, BatchesPerRound);
    std::printf("  no toolbar:              %8.0f ns a message (min %.0f, max %.0f)\n",
                none.Median(), none.Min(), none.Max());
    std::printf("  10-button toolbar:       %8.0f ns a message (min %.0f, max %.0f)\n",
                toolBar.Median(), toolBar.Min(), toolBar.Max());
    std::printf("%s%.3f\n", each.figure, ratios.Median());
  }
  DestroyWindow(target);
  return 0;
}
