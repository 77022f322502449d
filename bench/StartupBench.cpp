// Launch-to-visible-window time of programs beside this one: each is started
// with CreateProcessA, timed until a top-level window of that process is
// visible and until the program waits for input, then closed with WM_CLOSE
// and timed again until the process has ended.
// The programs take turns, round after round, a different one leading each
// round.
//   StartupBench.exe ROUNDS menudemo=MenuDemo.exe raw=RawWindow.exe
//       "phases=StartupPhases.exe menudemo" ratio=menudemo/raw ...   (one line)
// Each ratio=A/B prints "startup ratio A/B: X" and "exit ratio A/B: X", the
// medians over the rounds of each round's own A/B. A program given with
// arguments is a probe: its standard output is a pipe, and the
// "phase NAME MS" lines it writes there are summed up per phase; its
// "mark NAME NS" lines, moments on the performance counter after WM_CLOSE,
// are cut into the phases between them, from the post of WM_CLOSE
// ("posted") to the process's end ("ended").
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchStats.h"

namespace {

constexpr DWORD VisibleTimeoutMs = 30000;
constexpr DWORD ExitTimeoutMs = 30000;

struct Phase {
  std::string name;
  Samples milliseconds;
};

struct Program {
  std::string name;   // what ratios call it
  std::string label;  // file name and arguments, as given
  std::string path;
  std::string arguments;
  Samples launchToVisible;
  double lastLaunch = 0;  // this round's launch-to-visible time
  Samples launchToIdle;   // to the first wait of its loop with nothing queued
  Samples closeToExit;
  double lastClose = 0;       // this round's WM_CLOSE-to-exit time
  std::vector<Phase> phases;  // probes only, in the order first reported
};

void AddPhase(Program& program, const std::string& name, double milliseconds) {
  Phase* phase = nullptr;
  for (Phase& known : program.phases) {
    if (known.name == name) phase = &known;
  }
  if (!phase) {
    program.phases.push_back(Phase{name, {}});
    phase = &program.phases.back();
  }
  phase->milliseconds.Add(milliseconds);
}

// The probe's phases, and its marks cut into phases between the post of
// WM_CLOSE (posted) and the process's end (ended), both on this side's
// performance counter, which every process of the machine shares.
void RecordPhases(Program& program, const std::string& output, double posted, double ended) {
  std::string lastName = "posted";
  double lastAt = posted;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    char name[64];
    double value = 0;
    if (std::sscanf(line.c_str(), "phase %63s %lf", name, &value) == 2) {
      AddPhase(program, name, value);
    } else if (std::sscanf(line.c_str(), "mark %63s %lf", name, &value) == 2) {
      AddPhase(program, "end:" + lastName + ".." + name, (value - lastAt) / 1e6);
      lastName = name;
      lastAt = value;
    }
    start = end + 1;
  }
  if (lastAt != posted) AddPhase(program, "end:" + lastName + "..ended", (ended - lastAt) / 1e6);
}

// Everything left in the pipe once the probe has exited.
std::string ReadAll(HANDLE pipe) {
  std::string output;
  DWORD available = 0;
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[4096];
    DWORD got = 0;
    if (!ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) || got == 0) break;
    output.append(buffer, got);
  }
  return output;
}

struct Ratio {
  std::string label;
  const Program* numerator;
  const Program* denominator;
  Samples perRound;      // launch to visible window
  Samples exitPerRound;  // WM_CLOSE to the process's end
};

struct WindowSearch {
  DWORD process;
  HWND found;
};

BOOL CALLBACK TakeVisibleWindowOf(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->process || !IsWindowVisible(window) || GetWindow(window, GW_OWNER)) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

// The process's visible top-level window, or null: found by process, so
// another program's window of the same class never counts.
HWND VisibleWindowOf(DWORD process) {
  WindowSearch search{process, nullptr};
  EnumWindows(TakeVisibleWindowOf, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string OwnDirectory() {
  char buffer[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  std::string path(buffer, length);
  return path.substr(0, path.find_last_of('\\') + 1);
}

// One launch; false, with the reason on stderr, if anything went wrong.
bool LaunchOnce(Program& program, bool record) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string commandLine = "\"" + program.path + "\"";
  HANDLE reportRead = nullptr, reportWrite = nullptr;
  const bool probe = !program.arguments.empty();
  if (probe) {
    commandLine += " " + program.arguments;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    // A report of a few hundred bytes fits the pipe: read after the exit.
    CreatePipe(&reportRead, &reportWrite, &inherited, 1 << 16);
    SetHandleInformation(reportRead, HANDLE_FLAG_INHERIT, 0);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = reportWrite;
    startup.hStdError = reportWrite;
    startup.hStdInput = nullptr;
  }
  const double begin = NowNs();
  const BOOL started = CreateProcessA(program.path.c_str(), &commandLine[0], nullptr, nullptr,
                                      probe, 0, nullptr, nullptr, &startup, &process);
  if (reportWrite) CloseHandle(reportWrite);
  if (!started) {
    if (reportRead) CloseHandle(reportRead);
    std::fprintf(stderr, "StartupBench: cannot start %s (error %lu)\n", program.path.c_str(),
                 GetLastError());
    return false;
  }
  HWND window = nullptr;
  bool exitedEarly = false;
  for (;;) {
    window = VisibleWindowOf(process.dwProcessId);
    if (window) break;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
      exitedEarly = true;
      break;
    }
    if (NowNs() - begin > VisibleTimeoutMs * 1e6) break;
    Sleep(1);
  }
  const double visible = NowNs();
  bool ok = window && !exitedEarly && IsWindowVisible(window);
  double posted = 0;
  if (ok) {
    program.lastLaunch = (visible - begin) / 1e6;
    if (record) program.launchToVisible.Add(program.lastLaunch);
    // The window shows before its program is done starting (activation,
    // focus, the first paint): WM_CLOSE goes once the program waits for
    // input, so that the end is timed from the same point in every round
    // however late this process saw the window.
    if (WaitForInputIdle(process.hProcess, VisibleTimeoutMs) == 0) {
      if (record) program.launchToIdle.Add((NowNs() - begin) / 1e6);
    } else {
      std::fprintf(stderr, "StartupBench: %s never waited for input\n", program.path.c_str());
      ok = false;
    }
    posted = NowNs();
    PostMessageA(window, WM_CLOSE, 0, 0);
  } else {
    std::fprintf(stderr, "StartupBench: %s showed no visible window\n", program.path.c_str());
    TerminateProcess(process.hProcess, 2);
  }
  DWORD exitCode = 0;
  const DWORD waited = WaitForSingleObject(process.hProcess, ExitTimeoutMs);
  const double ended = NowNs();
  if (waited != WAIT_OBJECT_0) {
    std::fprintf(stderr, "StartupBench: %s did not exit after WM_CLOSE\n", program.path.c_str());
    TerminateProcess(process.hProcess, 3);
    WaitForSingleObject(process.hProcess, ExitTimeoutMs);
    ok = false;
  } else if (ok) {
    program.lastClose = (ended - posted) / 1e6;
    if (record) program.closeToExit.Add(program.lastClose);
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (exitCode != 0) {
      std::fprintf(stderr, "StartupBench: %s exited with %lu\n", program.path.c_str(), exitCode);
      ok = false;
    }
  }
  if (reportRead) {
    const std::string output = ReadAll(reportRead);
    if (ok && record) RecordPhases(program, output, posted, ended);
    CloseHandle(reportRead);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ok;
}

bool Refuse(const char* why, const char* what) {
  std::fprintf(stderr, "StartupBench: %s: %s\n", why, what);
  std::fprintf(stderr,
               "usage: StartupBench ROUNDS NAME=PROGRAM.exe [ARGS] ... [ratio=NAME/NAME ...]\n");
  return false;
}

Program* Named(std::vector<Program>& programs, const std::string& name) {
  for (Program& program : programs) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

// The rounds, the programs, and the ratios asked for (ratio=NAME/NAME), each
// as "numerator/denominator".
bool ParseArguments(int argc, char** argv, int& rounds, std::vector<Program>& programs,
                    std::vector<std::string>& requestedRatios) {
  if (argc < 3) return Refuse("too few arguments", argc > 1 ? argv[1] : "(none)");
  char* end = nullptr;
  const long parsed = std::strtol(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0' || parsed <= 0 || parsed > 100000) {
    return Refuse("ROUNDS must be a positive whole number", argv[1]);
  }
  rounds = static_cast<int>(parsed);
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == argument.size()) {
      return Refuse("expected NAME=PROGRAM or ratio=NAME/NAME", argv[i]);
    }
    const std::string name = argument.substr(0, equals);
    const std::string value = argument.substr(equals + 1);
    if (name == "ratio") {
      requestedRatios.push_back(value);
      continue;
    }
    if (Named(programs, name)) return Refuse("program named twice", argv[i]);
    Program program;
    program.name = name;
    program.label = value;
    const size_t space = value.find(' ');
    program.path = OwnDirectory() + value.substr(0, space);
    if (space != std::string::npos) program.arguments = value.substr(space + 1);
    programs.push_back(program);
  }
  if (programs.empty()) return Refuse("no program to launch", argv[1]);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 0;
  std::vector<Program> programs;
  std::vector<std::string> requestedRatios;
  if (!ParseArguments(argc, argv, rounds, programs, requestedRatios)) return 2;
  // Programs are stored by now, so the ratios may point at them.
  std::vector<Ratio> ratios;
  for (const std::string& requested : requestedRatios) {
    const size_t slash = requested.find('/');
    const Program* numerator =
        slash == std::string::npos ? nullptr : Named(programs, requested.substr(0, slash));
    const Program* denominator =
        slash == std::string::npos ? nullptr : Named(programs, requested.substr(slash + 1));
    if (!numerator || !denominator) {
      Refuse("a ratio names a program that is not given", requested.c_str());
      return 2;
    }
    ratios.push_back(Ratio{requested, numerator, denominator, {}, {}});
  }
  // One launch each first: the prefix's and the page cache's first-use costs
  // land there, not in the figures.
  for (Program& program : programs) {
    if (!LaunchOnce(program, false)) return 1;
  }
  for (int round = 0; round < rounds; ++round) {
    // Alternate who goes first, so neither always follows the other.
    for (size_t step = 0; step < programs.size(); ++step) {
      if (!LaunchOnce(programs[(step + round) % programs.size()], true)) return 1;
    }
    for (Ratio& ratio : ratios) {
      ratio.perRound.Add(ratio.numerator->lastLaunch / ratio.denominator->lastLaunch);
      ratio.exitPerRound.Add(ratio.numerator->lastClose / ratio.denominator->lastClose);
    }
  }
  std::printf("Start-up: %d rounds, interleaved, after one warm-up launch each\n", rounds);
  PrintHeader("launch to visible window", "ms");
  for (const Program& program : programs) PrintRow(program.label.c_str(), program.launchToVisible);
  PrintHeader("launch to waiting for input", "ms");
  for (const Program& program : programs) PrintRow(program.label.c_str(), program.launchToIdle);
  PrintHeader("WM_CLOSE to process exit", "ms");
  for (const Program& program : programs) PrintRow(program.label.c_str(), program.closeToExit);
  for (const Program& program : programs) {
    if (program.phases.empty()) continue;
    PrintHeader(("inside " + program.label).c_str(), "ms");
    for (const Phase& phase : program.phases) PrintRow(phase.name.c_str(), phase.milliseconds);
  }
  if (!ratios.empty()) PrintHeader("per-round ratios, launch to visible window", "x");
  for (const Ratio& ratio : ratios) PrintRow(ratio.label.c_str(), ratio.perRound, 3);
  if (!ratios.empty()) PrintHeader("per-round ratios, WM_CLOSE to process exit", "x");
  for (const Ratio& ratio : ratios) PrintRow(ratio.label.c_str(), ratio.exitPerRound, 3);
  for (const Ratio& ratio : ratios) {
    std::printf("startup ratio %s: %.3f\n", ratio.label.c_str(), ratio.perRound.Median());
  }
  for (const Ratio& ratio : ratios) {
    std::printf("exit ratio %s: %.3f\n", ratio.label.c_str(), ratio.exitPerRound.Median());
  }
  return 0;
}
