// Where a fresh process's time goes on the way to its first window, for
// MenuDemo's own start-up (OpenMainWindow, exactly as the program calls
// it) or for the raw equivalent's. The phases are cut where the platform's
// messages arrive and return, watched through hooks on this thread, so the
// opening code runs unchanged. Launched by StartupBench, which reads the
// "phase NAME MS" lines from standard output.
//   StartupPhases.exe menudemo | raw-equivalent
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <MenuDemo/MessageLoop.h>

#include "Application.h"
#include "BenchStats.h"
#include "RawEquivalentWindow.h"

namespace {

std::string report;
double mark;
// The finer cuts inside a phase: inside WM_CREATE, the code up to each
// move, resize or frame change of the window and the change itself, from
// its WM_WINDOWPOSCHANGING to its WM_WINDOWPOSCHANGED; after WM_CREATE,
// the way to the window's showing.
double stepMark;
int steps;
HWND watched;   // the first top-level window that WM_NCCREATE reaches
bool creating;  // inside its WM_CREATE
bool created;   // its WM_CREATE has returned
bool shown;     // it has become visible

// Names carry no spaces: the launcher reads "phase NAME MS".
void Report(const char* name, double since) {
  char line[96];
  std::snprintf(line, sizeof line, "phase %s %.3f\n", name, (NowNs() - since) / 1e6);
  report += line;
}

void Phase(const char* name) {
  Report(name, mark);
  mark = stepMark = NowNs();
}

void Step(const char* name) {
  Report(name, stepMark);
  stepMark = NowNs();
}

// What a position change did, by its flags: "frame", "size", "move",
// "show", joined by '+' ("size+move"), or "none".
std::string Changes(const WINDOWPOS& position) {
  std::string what;
  const auto add = [&what](const char* part) {
    if (!what.empty()) what += '+';
    what += part;
  };
  if (position.flags & SWP_FRAMECHANGED) add("frame");
  if (!(position.flags & SWP_NOSIZE)) add("size");
  if (!(position.flags & SWP_NOMOVE)) add("move");
  if (position.flags & SWP_SHOWWINDOW) add("show");
  return what.empty() ? "none" : what;
}

// Cuts the opening where the program asks for its window: its own work
// before, the platform's from there to the window's first message.
LRESULT CALLBACK Creating(int code, WPARAM wParam, LPARAM lParam) {
  static bool asked = false;
  if (code == HCBT_CREATEWND && !watched && !asked) {
    const auto* creation = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
    if (!creation->lpcs->hwndParent) {
      asked = true;
      Phase("open:to_HCBT_CREATEWND");
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK Arriving(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && !created) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent->message == WM_NCCREATE && !watched && !GetParent(sent->hwnd)) {
      watched = sent->hwnd;
      Phase("open:HCBT_CREATEWND..WM_NCCREATE");
    } else if (sent->hwnd == watched && sent->message == WM_CREATE) {
      Phase("create:WM_NCCREATE..WM_CREATE");
      creating = true;
    } else if (sent->hwnd == watched && sent->message == WM_WINDOWPOSCHANGING && creating) {
      // The code before the change apart from the change itself.
      char name[64];
      std::snprintf(name, sizeof name, "in_WM_CREATE:%d:before", steps + 1);
      Step(name);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK Returning(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && !shown) {
    const auto* done = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (done->hwnd == watched && done->message == WM_WINDOWPOSCHANGED && (creating || created)) {
      const auto& position = *reinterpret_cast<const WINDOWPOS*>(done->lParam);
      if (creating) {
        // Numbered: a name that came twice would be taken as two samples.
        char name[64];
        std::snprintf(name, sizeof name, "in_WM_CREATE:%d:%s", ++steps, Changes(position).c_str());
        Step(name);
      } else if (position.flags & SWP_SHOWWINDOW) {
        shown = true;
        Step("after_WM_CREATE:to_shown");
      }
    } else if (done->hwnd == watched && done->message == WM_CREATE && creating) {
      creating = false;
      created = true;
      if (steps > 0) Step("in_WM_CREATE:rest");
      Phase("create:WM_CREATE");
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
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

}  // namespace

int main(int argc, char** argv) {
  const double beforeMain = MillisecondsSinceCreation();
  char line[96];
  std::snprintf(line, sizeof line, "phase process-creation..main %.3f\n", beforeMain);
  report += line;
  const bool menuDemo = argc > 1 && std::strcmp(argv[1], "menudemo") == 0;
  const bool rawEquivalent = argc > 1 && std::strcmp(argv[1], "raw-equivalent") == 0;
  if (!menuDemo && !rawEquivalent) {
    std::fprintf(stderr, "usage: StartupPhases menudemo | raw-equivalent\n");
    return 2;
  }

  const HHOOK arriving = SetWindowsHookExA(WH_CALLWNDPROC, Arriving, nullptr, GetCurrentThreadId());
  const HHOOK returning =
      SetWindowsHookExA(WH_CALLWNDPROCRET, Returning, nullptr, GetCurrentThreadId());
  const HHOOK creating = SetWindowsHookExA(WH_CBT, Creating, nullptr, GetCurrentThreadId());
  mark = stepMark = NowNs();
  const bool opened = menuDemo ? OpenMainWindow() : OpenRawEquivalentWindow() != nullptr;
  // Creation's return, ShowWindow and UpdateWindow.
  Phase("open:after_WM_CREATE");
  UnhookWindowsHookEx(arriving);
  UnhookWindowsHookEx(returning);
  UnhookWindowsHookEx(creating);
  if (!opened) return 1;

  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), report.data(), static_cast<DWORD>(report.size()),
            &written, nullptr);
  return MenuDemo::RunMessageLoop();
}
