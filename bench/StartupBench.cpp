// Launch-to-visible-window time of programs beside this one: each is started
// with CreateProcessA, timed until a window of its class is visible, closed
// with WM_CLOSE and waited for. The programs take turns, round after round.
//   StartupBench.exe ROUNDS MenuDemo.exe MenuDemo RawWindow.exe RawWindow
//       "StartupPhases.exe framework" StartupPhases ...   (one line)
// The ratio line compares the first program with the second. A program
// given with arguments is a probe: its standard output is a pipe, and the
// "phase NAME MS" lines it writes there are summed up per phase.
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
  std::string label;  // file name and arguments, as given
  std::string path;
  std::string arguments;
  std::string className;
  Samples launchToVisible;
  Samples closeToExit;
  std::vector<Phase> phases;  // probes only, in the order first reported
};

void RecordPhases(Program& program, const std::string& output) {
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    char name[64];
    double milliseconds = 0;
    if (std::sscanf(output.substr(start, end - start).c_str(), "phase %63s %lf", name,
                    &milliseconds) == 2) {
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
    start = end + 1;
  }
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
    window = FindWindowA(program.className.c_str(), nullptr);
    if (window && IsWindowVisible(window)) break;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
      exitedEarly = true;
      break;
    }
    if (NowNs() - begin > VisibleTimeoutMs * 1e6) break;
    Sleep(1);
  }
  const double visible = NowNs();
  bool ok = window && !exitedEarly && IsWindowVisible(window);
  if (ok) {
    if (record) program.launchToVisible.Add((visible - begin) / 1e6);
    PostMessageA(window, WM_CLOSE, 0, 0);
  } else {
    std::fprintf(stderr, "StartupBench: %s showed no visible window of class %s\n",
                 program.path.c_str(), program.className.c_str());
    TerminateProcess(process.hProcess, 2);
  }
  DWORD exitCode = 0;
  if (WaitForSingleObject(process.hProcess, ExitTimeoutMs) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "StartupBench: %s did not exit after WM_CLOSE\n", program.path.c_str());
    TerminateProcess(process.hProcess, 3);
    WaitForSingleObject(process.hProcess, ExitTimeoutMs);
    ok = false;
  } else if (ok) {
    if (record) program.closeToExit.Add((NowNs() - visible) / 1e6);
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (exitCode != 0) {
      std::fprintf(stderr, "StartupBench: %s exited with %lu\n", program.path.c_str(), exitCode);
      ok = false;
    }
  }
  if (reportRead) {
    const std::string output = ReadAll(reportRead);
    if (ok && record) RecordPhases(program, output);
    CloseHandle(reportRead);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: StartupBench ROUNDS NAME.exe CLASS [NAME.exe CLASS ...]\n");
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  std::vector<Program> programs;
  for (int i = 2; i + 1 < argc; i += 2) {
    Program program;
    program.label = argv[i];
    const size_t space = program.label.find(' ');
    program.path = OwnDirectory() + program.label.substr(0, space);
    if (space != std::string::npos) program.arguments = program.label.substr(space + 1);
    program.className = argv[i + 1];
    programs.push_back(program);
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
  }
  std::printf("Start-up: %d rounds, interleaved, after one warm-up launch each\n", rounds);
  PrintHeader("launch to visible window", "ms");
  for (const Program& program : programs) PrintRow(program.label.c_str(), program.launchToVisible);
  PrintHeader("WM_CLOSE to process exit", "ms");
  for (const Program& program : programs) PrintRow(program.label.c_str(), program.closeToExit);
  for (const Program& program : programs) {
    if (program.phases.empty()) continue;
    PrintHeader(("inside " + program.label).c_str(), "ms");
    for (const Phase& phase : program.phases) PrintRow(phase.name.c_str(), phase.milliseconds);
  }
  if (programs.size() >= 2) {
    std::printf("startup ratio menudemo/raw: %.3f\n",
                programs[0].launchToVisible.Median() / programs[1].launchToVisible.Median());
  }
  return 0;
}
