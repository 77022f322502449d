// Where a fresh process's time goes on the way to its first window: the
// framework's start-up step by step (the steps of OpenMainWindow, with
// OnMainCreate's three taken apart), or the raw API's few calls. Launched by
// StartupBench, which reads the "phase NAME MS" lines from standard output.
//   StartupPhases.exe framework | raw
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Application.h"
#include "BenchStats.h"
#include "DemoMenus.h"
#include "MessageLoop.h"
#include "ModuleName.h"
#include "StartupValues.h"

using namespace MenuDemo;

namespace {

std::string report;
double mark;

// Names carry no spaces: the launcher reads "phase NAME MS".
void Phase(const char* name) {
  const double now = NowNs();
  char line[96];
  std::snprintf(line, sizeof line, "phase %s %.3f\n", name, (now - mark) / 1e6);
  report += line;
  mark = NowNs();
}

// Process creation to main, in milliseconds: loader, C runtime, statics.
double MillisecondsSinceCreation() {
  FILETIME creation, exitTime, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &creation, &exitTime, &kernel, &user);
  GetSystemTimePreciseAsFileTime(&now);
  const auto ticks = [](const FILETIME& time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  return static_cast<double>(ticks(now) - ticks(creation)) / 1e4;
}

// OnMainCreate's steps, timed one by one.
void TimedMainCreate(MessageRecord&) {
  Phase("create:WM_NCCREATE..WM_CREATE");
  BuildMenus(MainWindow->Handle);
  Phase("create:BuildMenus");
  MainWindow->SetClientWidth(360);
  Phase("create:SetClientWidth");
  MainWindow->SetClientHeight(260);
  Phase("create:SetClientHeight");
  MainWindow->CenterOnScreen();
  Phase("create:CenterOnScreen");
}

HWND OpenFramework() {
  const std::string baseName = ModuleBaseName();
  Phase("ModuleBaseName");
  MainWindow = new TSDIMainWindow(nullptr, baseName);
  MainWindow->OnCreate = TimedMainCreate;
  MainWindow->OnDestroy = OnMainDestroy;
  MainWindow->OnCommand = OnMainCommand;
  Phase("new_TSDIMainWindow");
  WNDCLASSA windowClass{};
  MainWindow->FillClassRecord(windowClass);
  RegisterClassA(&windowClass);
  Phase("RegisterClassA");
  CreateParams params{};
  MainWindow->FillCreateParams(params);
  const HWND window = CreateWindowExA(params.ExStyle, params.ClassName, params.WindowName,
                                      params.Style, params.X, params.Y, params.Width,
                                      params.Height, params.WndParent, params.WndMenu,
                                      params.Instance, params.Param);
  Phase("create:rest_of_CreateWindowExA");
  return window;
}

LRESULT CALLBACK RawProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND OpenRaw() {
  WNDCLASSA windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = RawProc;
  windowClass.hInstance = ModuleInstance();
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "StartupPhasesRaw";
  RegisterClassA(&windowClass);
  Phase("RegisterClassA");
  const HWND window = CreateWindowExA(0, "StartupPhasesRaw", "StartupPhasesRaw",
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100, 300, 200,
                                      nullptr, nullptr, ModuleInstance(), nullptr);
  Phase("create:CreateWindowExA");
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  const double beforeMain = MillisecondsSinceCreation();
  mark = NowNs();
  char line[96];
  std::snprintf(line, sizeof line, "phase process-creation..main %.3f\n", beforeMain);
  report += line;

  const bool raw = argc > 1 && std::strcmp(argv[1], "raw") == 0;
  const HWND window = raw ? OpenRaw() : OpenFramework();
  if (!window) return 1;
  ShowWindow(window, StartupShowCommand());
  Phase("ShowWindow");
  UpdateWindow(window);
  Phase("UpdateWindow");

  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), report.data(), static_cast<DWORD>(report.size()),
            &written, nullptr);
  return RunMessageLoop();
}
