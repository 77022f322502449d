// Where a fresh process's time goes on the way to its first window, for
// MenuDemo's own start-up (OpenMainWindow, exactly as the program calls
// it) or for the raw equivalent's, and from WM_CLOSE to the process's end,
// through the loop each program's main runs. The opening is cut where the
// platform's messages arrive and return, watched through hooks on this
// thread; the end where the window's WM_CLOSE and WM_DESTROY arrive and
// return, watched by a procedure put over the window's own, with no hook,
// since under Wine each call of a hook costs round trips to the server.
// So the opening and the ending code run unchanged. Launched by
// StartupBench, which reads the "phase NAME MS" lines from standard output,
// and the "mark NAME NS" lines of the end: moments on the performance
// counter, which the launcher cuts into phases between its own post of
// WM_CLOSE and the process's end.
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
    // A message-only window (the thread watch's probe) is no top-level one.
    if (sent->message == WM_NCCREATE && !watched &&
        GetAncestor(sent->hwnd, GA_PARENT) == GetDesktopWindow()) {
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

// The end's moments, in the order they came, taken in a procedure put over
// the window's own once it is open: no hook, so the end costs both programs
// only the marks and the one call that puts their procedure back.
bool ending;
WNDPROC inner;  // the window's own procedure

// In static storage that nothing destroys: the last marks come after the
// static objects' destructors.
char marks[1024];
int marksLength;

void Mark(const char* name) {
  const int room = static_cast<int>(sizeof marks) - marksLength;
  const int written = std::snprintf(marks + marksLength, room, "mark %s %.0f\n", name, NowNs());
  if (written > 0 && written < room) marksLength += written;
}

LRESULT CALLBACK Watching(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE && !ending) {
    ending = true;
    Mark("WM_CLOSE_dispatched");
    const LRESULT result = CallWindowProcA(inner, window, message, wParam, lParam);
    // The window's DestroyWindow has returned.
    Mark("WM_CLOSE_returned");
    return result;
  }
  if (message == WM_DESTROY && ending) {
    Mark("WM_DESTROY_sent");
    // Its own procedure again, as it was before the probe, for the rest of
    // its end: a layer that puts back what it replaced finds it in place.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(inner));
    const LRESULT result = CallWindowProcA(inner, window, message, wParam, lParam);
    Mark("WM_DESTROY_returned");
    return result;
  }
  return CallWindowProcA(inner, window, message, wParam, lParam);
}

// Made before every other static object of the program, so it is the last
// to go: its destructor marks the end of the static objects' destructors
// and sends the end's moments.
struct LastToGo {
  ~LastToGo() {
    if (!ending) return;
    Mark("static_destructors_done");
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), marks, static_cast<DWORD>(marksLength), &written,
              nullptr);
  }
};
__attribute__((init_priority(101))) LastToGo lastToGo;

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

  inner = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(watched, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Watching)));
  if (!inner) return 1;
  // Each program's own loop, as its main runs it.
  const int code =
      menuDemo ? MenuDemo::RunMessageLoopWith(DemoLoop) : RunRawEquivalentLoop(watched);
  if (ending) Mark("message_loop_returned");
  return code;
}
