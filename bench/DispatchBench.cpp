// Cost of one same-thread SendMessageA of a private message, through the raw
// API and through the framework's two window procedures, plus the pieces
// that tell where the framework's time goes. All variants run interleaved,
// batch by batch, in one process.
#include <windows.h>

#include <cstdio>

#include "BenchStats.h"
#include "ObjectWndProc.h"
#include "SubclassWndProc.h"
#include "TSDIMainWindow.h"
#include "TSubClass.h"

using namespace MenuDemo;

namespace {

constexpr UINT BenchMessage = WM_APP + 7;
constexpr int Rounds = 51;
constexpr double TargetBatchNs = 2e6;

HWND rawWindow;
HWND rawHookedWindow;
HWND boundWindow;
HWND hookedWindow;
volatile LONG_PTR sink;

LRESULT CALLBACK RawProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateRawWindow(const char* className) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = RawProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);
  const HWND window = CreateWindowExA(0, className, className, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      200, 100, 300, 200, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
  UpdateWindow(window);
  return window;
}

HWND CreateObjectWindow(const char* title) {
  auto* object = new TSDIMainWindow(nullptr, title);
  // The window owns the object from here on; its WM_DESTROY deletes it.
  return object->CreateAndShow() ? object->Handle : nullptr;
}

void SendTo(HWND window, int count) {
  LONG_PTR total = 0;
  for (int i = 0; i < count; ++i) total += SendMessageA(window, BenchMessage, i, 0);
  sink = total;
}

void SendRaw(int count) { SendTo(rawWindow, count); }
void SendBound(int count) { SendTo(boundWindow, count); }
void SendHooked(int count) { SendTo(hookedWindow, count); }
void SendRawHooked(int count) { SendTo(rawHookedWindow, count); }

void GetProperty(int count) {
  LONG_PTR total = 0;
  for (int i = 0; i < count; ++i) {
    total += reinterpret_cast<LONG_PTR>(GetPropA(boundWindow, ObjectProperty));
  }
  sink = total;
}

// What a read of the window's own data costs, beside the property lookup.
void GetUserData(int count) {
  LONG_PTR total = 0;
  for (int i = 0; i < count; ++i) total += GetWindowLongPtrA(boundWindow, GWLP_USERDATA);
  sink = total;
}

void CallRawThroughCallWindowProc(int count) {
  LONG_PTR total = 0;
  for (int i = 0; i < count; ++i) total += CallWindowProcA(RawProc, rawWindow, BenchMessage, i, 0);
  sink = total;
}

void CallObjectWndProc(int count) {
  LONG_PTR total = 0;
  for (int i = 0; i < count; ++i) total += ObjectWndProc(boundWindow, BenchMessage, i, 0);
  sink = total;
}

void CallSubclassWndProc(int count) {
  LONG_PTR total = 0;
  for (int i = 0; i < count; ++i) total += SubclassWndProc(hookedWindow, BenchMessage, i, 0);
  sink = total;
}

struct Variant {
  const char* name;
  void (*run)(int count);
  Samples perCall;
};

// The first four are the figures asked for; the rest take them apart.
Variant variants[] = {
    {"(A) raw procedure -> DefWindowProcA", SendRaw, {}},
    {"(P) GetPropA(\"OBJECT\") alone", GetProperty, {}},
    {"(B) TSDIMainWindow via ObjectWndProc", SendBound, {}},
    {"(C) same, hooked via SubclassWndProc", SendHooked, {}},
    {"(D) raw procedure, hooked via SubclassWndProc", SendRawHooked, {}},
    {"(E) CallWindowProcA(raw procedure), no send", CallRawThroughCallWindowProc, {}},
    {"(F) ObjectWndProc called directly, no send", CallObjectWndProc, {}},
    {"(G) SubclassWndProc called directly, no send", CallSubclassWndProc, {}},
    {"(H) GetWindowLongPtrA(GWLP_USERDATA) alone", GetUserData, {}},
};
constexpr int VariantCount = sizeof variants / sizeof variants[0];

bool Check(bool condition, const char* what) {
  if (!condition) std::fprintf(stderr, "DispatchBench: %s\n", what);
  return condition;
}

}  // namespace

int main() {
  rawWindow = CreateRawWindow("BenchRawWindow");
  rawHookedWindow = CreateRawWindow("BenchRawHookedWindow");
  boundWindow = CreateObjectWindow("BenchBoundWindow");
  hookedWindow = CreateObjectWindow("BenchHookedWindow");
  if (!Check(rawWindow && rawHookedWindow && boundWindow && hookedWindow, "a window was not created")) {
    return 1;
  }
  // Attached for the whole run; the window's WM_DESTROY destroys them.
  new TSubClass(hookedWindow);
  new TSubClass(rawHookedWindow);
  const auto procedureOf = [](HWND window) {
    return GetWindowLongPtrA(window, GWLP_WNDPROC);
  };
  const auto subclassProc = reinterpret_cast<LONG_PTR>(&SubclassWndProc);
  if (!Check(procedureOf(boundWindow) == reinterpret_cast<LONG_PTR>(&ObjectWndProc),
             "the bound window does not run ObjectWndProc") ||
      !Check(procedureOf(hookedWindow) == subclassProc, "the hooked window is not hooked") ||
      !Check(procedureOf(rawHookedWindow) == subclassProc, "the raw hooked window is not hooked") ||
      !Check(GetPropA(boundWindow, ObjectProperty) != nullptr, "no OBJECT property")) {
    return 1;
  }
  PumpMessages();

  // One batch size for every variant, sized from the raw send.
  for (int warm = 0; warm < 3; ++warm) {
    for (Variant& variant : variants) variant.run(500);
  }
  const double start = NowNs();
  SendRaw(2000);
  const double rawPerCall = (NowNs() - start) / 2000;
  int batch = static_cast<int>(TargetBatchNs / (rawPerCall > 1 ? rawPerCall : 1));
  batch = batch < 500 ? 500 : (batch > 50000 ? 50000 : batch);

  Samples ratioRaw, ratioRawAndProperty;
  for (int round = 0; round < Rounds; ++round) {
    double perCall[VariantCount];
    // A different variant leads each round, so drift spreads over all.
    for (int step = 0; step < VariantCount; ++step) {
      const int index = (step + round) % VariantCount;
      const double begin = NowNs();
      variants[index].run(batch);
      perCall[index] = (NowNs() - begin) / batch;
      variants[index].perCall.Add(perCall[index]);
    }
    ratioRaw.Add(perCall[3] / perCall[0]);
    ratioRawAndProperty.Add(perCall[3] / (perCall[0] + perCall[1]));
  }

  std::printf("Message dispatch: %d rounds x %d calls, interleaved\n", Rounds, batch);
  PrintHeader("per message", "ns");
  for (const Variant& variant : variants) PrintRow(variant.name, variant.perCall);
  PrintHeader("per-round ratios", "x");
  PrintRow("C/A", ratioRaw, 3);
  PrintRow("C/(A+P)", ratioRawAndProperty, 3);
  const double a = variants[0].perCall.Median();
  const double p = variants[1].perCall.Median();
  const double b = variants[2].perCall.Median();
  const double c = variants[3].perCall.Median();
  const double d = variants[4].perCall.Median();
  std::printf("  framework cost per message (medians): object layer B-A %.1f ns (GetPropA %.1f), "
              "hook C-B %.1f ns, hook on raw D-A %.1f ns\n",
              b - a, p, c - b, d - a);
  std::printf("dispatch ratio hooked/raw: %.3f\n", c / a);
  std::printf("dispatch ratio hooked/(raw+GetPropA): %.3f\n", c / (a + p));

  DestroyWindow(hookedWindow);
  DestroyWindow(boundWindow);
  DestroyWindow(rawHookedWindow);
  DestroyWindow(rawWindow);
  return 0;
}
