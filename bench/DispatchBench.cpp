// Cost of one same-thread SendMessageA of a private message, through the raw
// API and through the framework's two window procedures, plus the pieces
// that tell where the framework's time goes, and how the cost grows with
// the number of hooked windows and of routed ones; a handler with context
// beside a plain one, and a command found among 1 or 1000; then the raw and
// the object window again on a second UI thread, whose windows and
// Dispatcher are its own. All variants run interleaved, batch by batch, in
// one process; every ratio is the median of the rounds' own.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/SubclassWndProc.h>
#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TSDIMainWindow.h>
#include <MenuDemo/TSubClass.h>

#include "BenchStats.h"

using namespace MenuDemo;

namespace {

// Messages from WM_APP up are the application's own, so DefWindowProcA does nothing with this one.
// Where no handler answers it, the path is timed and not any work at its end.
constexpr UINT BenchMessage = WM_APP + 7;
// An odd count makes each median a real sample, the 26th of 51 in order, and not the mean of two.
constexpr int Rounds = 51;
// Two milliseconds, the length aimed at for a batch of raw sends. The other variants run the same
// number of calls, so theirs take as long as they take.
constexpr double TargetBatchNs = 2e6;

HWND rawWindow;
HWND rawHookedWindow;
HWND boundWindow;
HWND hookedWindow;
HWND plainWindow;        // a plain handler answers the message
HWND contextWindow;      // a handler with context answers it
HWND commandWindows[2];  // 1 command, 1000 commands
constexpr UINT FirstCommand = 100;
constexpr int CommandCounts[] = {1, 1000};
// The loops below store their totals here. A volatile write has to happen, so the compiler can't
// drop the calls whose results feed it.
volatile LONG_PTR sink;

LRESULT CALLBACK RawProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// Registers a class and creates one visible window of it. The result of RegisterClassA is not
// looked at: a class that could not be registered shows up as a null window, which the callers
// check for.
HWND CreateRawWindow(const char* className) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = RawProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);
  const HWND window =
      CreateWindowExA(0, className, className, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100, 300, 200,
                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  UpdateWindow(window);
  return window;
}

HWND CreateObjectWindow(const char* title) {
  auto* object = new TSDIMainWindow(nullptr, title);
  // The window owns the object from here on; its WM_DESTROY deletes it.
  return object->CreateAndShow() ? object->Handle : nullptr;
}

// The calling thread must be the one that created the window. Then SendMessageA calls the
// procedure directly; for another thread's window it would wait for that thread to take the
// message.
void SendTo(HWND window, int count) {
  LONG_PTR total = 0;
  for (int i = 0; i < count; ++i) total += SendMessageA(window, BenchMessage, i, 0);
  sink = total;
}

// A variant's run function takes only a count, so each window gets its own small function. It
// reads the global at the call, so the table of variants can be set up before any window exists.
void SendRaw(int count) {
  SendTo(rawWindow, count);
}
void SendBound(int count) {
  SendTo(boundWindow, count);
}
void SendHooked(int count) {
  SendTo(hookedWindow, count);
}
void SendRawHooked(int count) {
  SendTo(rawHookedWindow, count);
}
void SendPlain(int count) {
  SendTo(plainWindow, count);
}
void SendContext(int count) {
  SendTo(contextWindow, count);
}

// WM_COMMAND for each of the window's commands in turn.
void SendCommands(int set, int count) {
  const HWND window = commandWindows[set];
  const int commands = CommandCounts[set];
  LONG_PTR total = 0;
  // Each batch starts again at the first command. With 1000 commands, ids 100 to 1099 are sent in
  // turn and then 100 again; a batch of 500 gets as far as 599.
  int next = 0;
  for (int i = 0; i < count; ++i) {
    total += SendMessageA(window, WM_COMMAND, MAKEWPARAM(FirstCommand + next, 0), 0);
    if (++next == commands) next = 0;
  }
  sink = total;
}
void SendCommands1(int count) {
  SendCommands(0, count);
}
void SendCommands1000(int count) {
  SendCommands(1, count);
}

// The same sum as the handler with context in CreateHandlerWindows, where the 1 comes from a
// capture. The ratio context/plain then compares the ways of calling a handler and not their work.
void PlainAnswer(MessageRecord& message) {
  message.Result = static_cast<LRESULT>(message.WParam) + 1;
}

// The pairs of windows whose handlers the ratios compare: the same answer
// from a plain callback and from a handler with context, and commands.
bool CreateHandlerWindows() {
  auto* plain = new TSDIMainWindow(nullptr, "BenchPlainWindow");
  auto* context = new TSDIMainWindow(nullptr, "BenchContextWindow");
  LRESULT offset = 1;  // a capture, as a program's handler has
  if (!plain->AddHandler(BenchMessage, PlainAnswer) ||
      !context->AddContextHandler(BenchMessage, [offset](TAPIWindow&, MessageRecord& message) {
        message.Result = static_cast<LRESULT>(message.WParam) + offset;
        return true;
      })) {
    return false;
  }
  if (!plain->CreateAndShow() || !context->CreateAndShow()) return false;
  plainWindow = plain->Handle;
  contextWindow = context->Handle;
  // Two windows that differ in the number of their commands. Both are message-only, so neither has
  // anything to paint.
  for (int set = 0; set < 2; ++set) {
    auto* object =
        new TSDIMainWindow(HWND_MESSAGE, set == 0 ? "BenchCommands1" : "BenchCommands1000");
    for (int i = 0; i < CommandCounts[set]; ++i) {
      // Command 100 + i answers i + 1, so id 1099 answers 1000. Main sends that id once to prove
      // that the last command added is found.
      if (!object->AddCommand(FirstCommand + i, [i](TAPIWindow&, MessageRecord& message) {
            message.Result = i + 1;
            return true;
          })) {
        return false;
      }
    }
    if (!object->CreateAndShow()) return false;
    commandWindows[set] = object->Handle;
  }
  return true;
}

// The property lookup by itself, with no message sent. Main has checked that the property is
// there, so a hit is timed and not a miss.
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

// Ends in the same RawProc as CallRawDirectly, so the difference between the two is what
// CallWindowProcA itself costs.
void CallRawThroughCallWindowProc(int count) {
  LONG_PTR total = 0;
  for (int i = 0; i < count; ++i) total += CallWindowProcA(RawProc, rawWindow, BenchMessage, i, 0);
  sink = total;
}

void CallRawDirectly(int count) {
  LONG_PTR total = 0;
  for (int i = 0; i < count; ++i) total += RawProc(rawWindow, BenchMessage, i, 0);
  sink = total;
}

// The framework's procedure without the platform's send around it. Set beside SendBound, which
// reaches the same procedure through SendMessageA, it separates the two costs.
void CallObjectWndProc(int count) {
  LONG_PTR total = 0;
  for (int i = 0; i < count; ++i) total += ObjectWndProc(boundWindow, BenchMessage, i, 0);
  sink = total;
}

// The window must be one that is already hooked; main checks that before any variant runs.
void CallSubclassWndProc(int count) {
  LONG_PTR total = 0;
  for (int i = 0; i < count; ++i) total += SubclassWndProc(hookedWindow, BenchMessage, i, 0);
  sink = total;
}

// Windows of the growth variants: hooked window objects, raw windows
// beside them for the platform's own share, and raw windows that each carry
// one subclass object routing the message to itself; each message to the
// next window in turn. Message-only windows: a thousand of them cost no
// screen.
constexpr int GrowthSizes[] = {1, 100, 1000};
std::vector<HWND> hookedSets[3];
// The middle set stays empty, because CreateGrowthSets makes no raw windows for the size 100.
// SendInTurn must not be given it.
std::vector<HWND> rawSets[3];
constexpr int RoutedSizes[] = {1, 10, 100, 1000};
std::vector<HWND> routedSets[4];

// Answers the routed message, so that the walk ends at it.
class RoutedObject : public TSubClass {
 public:
  using TSubClass::TSubClass;
  void HandleMessage(MessageRecord& message) override {
    message.Result = static_cast<LRESULT>(message.WParam) + 1;
  }
};

// The list must not be empty: the first window is read before any test of the size. Each batch
// starts at window 0, so 2500 messages to 1000 windows give the first 500 three each and the
// others two.
void SendInTurn(const std::vector<HWND>& windows, int count) {
  LONG_PTR total = 0;
  size_t next = 0;
  for (int i = 0; i < count; ++i) {
    total += SendMessageA(windows[next], BenchMessage, i, 0);
    if (++next == windows.size()) next = 0;
  }
  sink = total;
}
void SendHooked1(int count) {
  SendInTurn(hookedSets[0], count);
}
void SendHooked100(int count) {
  SendInTurn(hookedSets[1], count);
}
void SendHooked1000(int count) {
  SendInTurn(hookedSets[2], count);
}
// The raw sets show what the platform alone pays for going from window to window, to be set
// against the growth of the hooked ones.
void SendRaw1(int count) {
  SendInTurn(rawSets[0], count);
}
void SendRaw1000(int count) {
  SendInTurn(rawSets[2], count);
}
void SendRouted1(int count) {
  SendInTurn(routedSets[0], count);
}
void SendRouted10(int count) {
  SendInTurn(routedSets[1], count);
}
void SendRouted100(int count) {
  SendInTurn(routedSets[2], count);
}
void SendRouted1000(int count) {
  SendInTurn(routedSets[3], count);
}

// One row of the results: how to run a batch of it, and the nanoseconds per call that each round
// adds to perCall.
struct Variant {
  const char* key;  // what the ratios name it by
  const char* name;
  void (*run)(int count);
  Samples perCall;
};

// Keys must differ, since IndexOf takes the first match. The order of the rows is also the order
// of running, which main rotates by one each round.
Variant variants[] = {
    {"raw", "(A) raw procedure -> DefWindowProcA", SendRaw, {}},
    {"property", "(P) GetPropA(\"OBJECT\") alone", GetProperty, {}},
    {"object", "(B) TSDIMainWindow via ObjectWndProc", SendBound, {}},
    {"hooked", "(C) same, hooked via SubclassWndProc", SendHooked, {}},
    {"raw-hooked", "(D) raw procedure, hooked via SubclassWndProc", SendRawHooked, {}},
    {"callwindowproc",
     "(E) CallWindowProcA(raw procedure), no send",
     CallRawThroughCallWindowProc,
     {}},
    {"rawproc", "(E0) raw procedure called directly, no send", CallRawDirectly, {}},
    {"objectwndproc", "(F) ObjectWndProc called directly, no send", CallObjectWndProc, {}},
    {"subclasswndproc", "(G) SubclassWndProc called directly, no send", CallSubclassWndProc, {}},
    {"userdata", "(H) GetWindowLongPtrA(GWLP_USERDATA) alone", GetUserData, {}},
    {"hooked-1", "(K1) 1 hooked message-only object window", SendHooked1, {}},
    {"hooked-100", "(K100) 100 of them, each message to the next", SendHooked100, {}},
    {"hooked-1000", "(K1000) 1000 of them, each message to the next", SendHooked1000, {}},
    {"raw-1", "(R1) 1 raw message-only window", SendRaw1, {}},
    {"raw-1000", "(R1000) 1000 of them, each message to the next", SendRaw1000, {}},
    {"routed-1", "(S1) 1 routed raw message-only window", SendRouted1, {}},
    {"routed-10", "(S10) 10 of them, each message to the next", SendRouted10, {}},
    {"routed-100", "(S100) 100 of them, each message to the next", SendRouted100, {}},
    {"routed-1000", "(S1000) 1000 of them, each message to the next", SendRouted1000, {}},
    {"plain", "(T) TSDIMainWindow, a plain handler answers", SendPlain, {}},
    {"context", "(U) same, a handler with context answers", SendContext, {}},
    {"commands-1", "(V1) WM_COMMAND, a window with 1 command", SendCommands1, {}},
    {"commands-1000", "(V1000) same, 1000 commands, each in turn", SendCommands1000, {}},
};
// Taken from the table, so a new row joins the rotation and the per-round array without another
// change.
constexpr int VariantCount = sizeof variants / sizeof variants[0];

// An unknown key ends the program and gives no index. The ratios look up their keys before the
// measuring starts, so a misspelt one there costs no long run.
int IndexOf(const char* key) {
  for (int index = 0; index < VariantCount; ++index) {
    if (std::strcmp(variants[index].key, key) == 0) return index;
  }
  std::fprintf(stderr, "DispatchBench: no variant %s\n", key);
  std::exit(1);
}

// A ratio of two named variants, taken in every round from that round's own
// figures.
struct Ratio {
  // Both the text of the printed row and the name by which ratioOf in main finds the figure, so
  // the two spellings must agree.
  const char* label;
  int numerator;
  int denominator;
  Samples perRound;
};

// Returns the condition so that checks can be joined with ||: the first that fails prints its
// message and the later ones are not evaluated.
bool Check(bool condition, const char* what) {
  if (!condition) std::fprintf(stderr, "DispatchBench: %s\n", what);
  return condition;
}

// Main must have made rawWindow first, because that call registers the class BenchRawWindow used
// here. All the sets exist together throughout the rounds; the sizes differ in how many windows
// the messages visit.
bool CreateGrowthSets() {
  for (int set = 0; set < 3; ++set) {
    for (int i = 0; i < GrowthSizes[set]; ++i) {
      auto* object = new TSDIMainWindow(HWND_MESSAGE, "BenchGrowthWindow");
      if (!object->CreateAndShow()) return false;
      // Constructing the object is what hooks the window. The pointer is not kept, since the
      // object goes with its window.
      new TSubClass(object->Handle);
      hookedSets[set].push_back(object->Handle);
      // No variant sends to 100 raw windows, so that set is left out.
      if (set == 1) continue;
      const HWND raw = CreateWindowExA(0, "BenchRawWindow", "raw", 0, 0, 0, 10, 10, HWND_MESSAGE,
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
      if (!raw) return false;
      rawSets[set].push_back(raw);
    }
  }
  for (int set = 0; set < 4; ++set) {
    for (int i = 0; i < RoutedSizes[set]; ++i) {
      const HWND window =
          CreateWindowExA(0, "BenchRawWindow", "routed", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
      if (!window) return false;
      // The window's WM_DESTROY destroys the object.
      if (!Dispatcher->AddRoute(BenchMessage, new RoutedObject(window))) return false;
      // A window that was not hooked would be timed as a raw one under the name of a routed one,
      // so the run stops here instead.
      if (!Dispatcher->IsHooked(window)) return false;
      routedSets[set].push_back(window);
    }
  }
  return true;
}

// The raw and the window-object send again, on a second UI thread with
// windows of its own, while the first thread's windows stay.
struct SecondThread {
  // Set by main before the thread starts; the other members are filled by the thread. Main reads
  // them only after the thread has ended, so no lock is needed.
  int batch;
  Samples raw;
  Samples object;
  Samples ratio;
  bool ok;
};

// Creates, measures and destroys its windows all on this thread, because sends stay direct and
// DestroyWindow works only on the thread that owns the window. The outcome goes back through
// run.ok; main does not read the exit code.
DWORD WINAPI RunSecondThread(void* parameter) {
  auto& run = *static_cast<SecondThread*>(parameter);
  const HWND raw = CreateRawWindow("BenchSecondRawWindow");
  const HWND bound = CreateObjectWindow("BenchSecondBoundWindow");
  run.ok = raw && bound && BoundObject(bound) != nullptr;
  if (!run.ok) return 1;
  PumpMessages();
  const auto send = [](HWND window, int count) { SendTo(window, count); };
  for (int warm = 0; warm < 3; ++warm) {
    send(raw, 500);
    send(bound, 500);
  }
  for (int round = 0; round < Rounds; ++round) {
    double perCall[2];
    for (int step = 0; step < 2; ++step) {
      // Even rounds time the raw window first, odd rounds the object window. The time is stored by
      // window and not by step, so perCall[0] is the raw figure in either order.
      const int which = (step + round) % 2;
      const double begin = NowNs();
      send(which == 0 ? raw : bound, run.batch);
      perCall[which] = (NowNs() - begin) / run.batch;
    }
    run.raw.Add(perCall[0]);
    run.object.Add(perCall[1]);
    // Both figures come from the same round, so a slowdown that hits both cancels out: 300 over
    // 200 ns and 600 over 400 ns both give 1.5.
    run.ratio.Add(perCall[1] / perCall[0]);
  }
  DestroyWindow(bound);
  DestroyWindow(raw);
  return 0;
}

}  // namespace

int main() {
  // Comes before CreateGrowthSets, which creates more windows of the class registered here.
  rawWindow = CreateRawWindow("BenchRawWindow");
  rawHookedWindow = CreateRawWindow("BenchRawHookedWindow");
  boundWindow = CreateObjectWindow("BenchBoundWindow");
  hookedWindow = CreateObjectWindow("BenchHookedWindow");
  if (!Check(rawWindow && rawHookedWindow && boundWindow && hookedWindow,
             "a window was not created")) {
    return 1;
  }
  // Attached for the whole run; the window's WM_DESTROY destroys them.
  new TSubClass(hookedWindow);
  new TSubClass(rawHookedWindow);
  // These windows are of ANSI classes, for which the A call gives the procedure's real address.
  // The W call may give a special handle instead, which would match neither procedure below.
  const auto procedureOf = [](HWND window) { return GetWindowLongPtrA(window, GWLP_WNDPROC); };
  const auto subclassProc = reinterpret_cast<LONG_PTR>(&SubclassWndProc);
  // A window running some other procedure would still give believable times, but for the wrong
  // path. These checks tie each name in the table to the code it stands for.
  if (!Check(procedureOf(boundWindow) == reinterpret_cast<LONG_PTR>(&ObjectWndProc),
             "the bound window does not run ObjectWndProc") ||
      !Check(procedureOf(hookedWindow) == subclassProc, "the hooked window is not hooked") ||
      !Check(procedureOf(rawHookedWindow) == subclassProc, "the raw hooked window is not hooked") ||
      !Check(GetPropA(boundWindow, ObjectProperty) != nullptr, "no OBJECT property")) {
    return 1;
  }
  if (!Check(CreateGrowthSets(), "a growth window was not created") ||
      !Check(HasObjectSlot(boundWindow), "the bound window has no object slot") ||
      !Check(CreateHandlerWindows(), "a handler window was not created")) {
    return 1;
  }
  // Each handler answers what the other does, so that both do the same work.
  if (!Check(SendMessageA(plainWindow, BenchMessage, 41, 0) == 42 &&
                 SendMessageA(contextWindow, BenchMessage, 41, 0) == 42,
             "a handler did not answer") ||
      !Check(
          SendMessageA(commandWindows[1], WM_COMMAND, MAKEWPARAM(FirstCommand + 999, 0), 0) == 1000,
          "a command did not answer")) {
    return 1;
  }
  PumpMessages();

  // The first index is divided by the second. For the growth rows the second is the variant with
  // one window or one command, so 1.000 means that the larger number costs nothing extra.
  Ratio ratios[] = {
      {"hooked/raw", IndexOf("hooked"), IndexOf("raw"), {}},
      {"object/raw", IndexOf("object"), IndexOf("raw"), {}},
      {"growth hooked 1 -> 100", IndexOf("hooked-100"), IndexOf("hooked-1"), {}},
      {"growth hooked 1 -> 1000", IndexOf("hooked-1000"), IndexOf("hooked-1"), {}},
      {"growth raw 1 -> 1000", IndexOf("raw-1000"), IndexOf("raw-1"), {}},
      {"growth routed 1 -> 10", IndexOf("routed-10"), IndexOf("routed-1"), {}},
      {"growth routed 1 -> 100", IndexOf("routed-100"), IndexOf("routed-1"), {}},
      {"growth routed 1 -> 1000", IndexOf("routed-1000"), IndexOf("routed-1"), {}},
      {"context/plain", IndexOf("context"), IndexOf("plain"), {}},
      {"growth commands 1 -> 1000", IndexOf("commands-1000"), IndexOf("commands-1"), {}},
  };

  // One batch size for every variant, sized from the raw send.
  for (int warm = 0; warm < 3; ++warm) {
    // Runs all the variants before the raw send is timed, so the batch size does not rest on cold
    // caches.
    for (Variant& variant : variants) variant.run(500);
  }
  const double start = NowNs();
  SendRaw(2000);
  const double rawPerCall = (NowNs() - start) / 2000;
  // A raw send of 400 ns gives 5000 calls. Taking less than 1 ns as 1 avoids a division by zero
  // and keeps the quotient at 2,000,000 or below, which fits an int.
  int batch = static_cast<int>(TargetBatchNs / (rawPerCall > 1 ? rawPerCall : 1));
  // The lower limit applies from 4000 ns per raw send, the upper one at 40 ns and below.
  batch = batch < 500 ? 500 : (batch > 50000 ? 50000 : batch);

  for (int round = 0; round < Rounds; ++round) {
    // Indexed by variant and not by step. The ratios are taken after the inner loop, when each
    // entry holds this round's figure.
    double perCall[VariantCount];
    // A different variant leads each round, so drift spreads over all.
    for (int step = 0; step < VariantCount; ++step) {
      // Round 0 starts at row 0, round 3 at row 3 and wraps round to end at row 2. With 23 rows
      // and 51 rounds, each row leads two or three times.
      const int index = (step + round) % VariantCount;
      const double begin = NowNs();
      variants[index].run(batch);
      perCall[index] = (NowNs() - begin) / batch;
      variants[index].perCall.Add(perCall[index]);
    }
    for (Ratio& ratio : ratios) {
      ratio.perRound.Add(perCall[ratio.numerator] / perCall[ratio.denominator]);
    }
  }

  std::printf("Message dispatch: %d rounds x %d calls, interleaved\n", Rounds, batch);
  PrintHeader("per message", "ns");
  for (const Variant& variant : variants) PrintRow(variant.name, variant.perCall);
  PrintHeader("per-round ratios", "x");
  for (const Ratio& ratio : ratios) PrintRow(ratio.label, ratio.perRound, 3);
  const auto median = [](const char* key) { return variants[IndexOf(key)].perCall.Median(); };
  // Differences between medians over the whole run, not medians of per-round differences, so noise
  // can turn a small one negative.
  std::printf(
      "  framework cost per message (medians): object layer B-A %.1f ns, "
      "hook C-B %.1f ns, hook on raw D-A %.1f ns (CallWindowProcA's own E-E0 %.1f ns), "
      "routing walk S1-D %.1f ns; GetPropA alone %.1f ns\n",
      median("object") - median("raw"), median("hooked") - median("object"),
      median("raw-hooked") - median("raw"), median("callwindowproc") - median("rawproc"),
      median("routed-1") - median("raw-hooked"), median("property"));
  // Finds a ratio by its exact label. With no match it gives 0.0, where IndexOf would end the
  // program.
  const auto ratioOf = [&ratios](const char* label) {
    for (const Ratio& ratio : ratios) {
      if (std::strcmp(ratio.label, label) == 0) return ratio.perRound.Median();
    }
    return 0.0;
  };
  // Uses the batch size found above, so both threads time the same number of calls. The false
  // stands until the thread has its windows.
  SecondThread second{batch, {}, {}, {}, false};
  const HANDLE thread = CreateThread(nullptr, 0, RunSecondThread, &second, 0, nullptr);
  if (!Check(thread != nullptr, "no second thread")) return 1;
  // The thread writes into a local variable of main, so main must not go on before it has ended.
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  if (!Check(second.ok, "a window of the second thread was not created")) return 1;
  PrintHeader("second UI thread, per message", "ns");
  PrintRow("(A2) raw procedure -> DefWindowProcA", second.raw);
  PrintRow("(B2) TSDIMainWindow via ObjectWndProc", second.object);
  PrintRow("object/raw (second thread)", second.ratio, 3);

  // The closing lines repeat figures from the tables above, one to a line with the figure last.
  std::printf("dispatch ratio object/raw: %.3f\n", ratioOf("object/raw"));
  std::printf("dispatch ratio hooked/raw: %.3f\n", ratioOf("hooked/raw"));
  // Comes from the thread's own samples, as the table of ratios covers only the first thread.
  std::printf("dispatch ratio object/raw (second thread): %.3f\n", second.ratio.Median());
  std::printf("dispatch growth 1 -> 1000 hooked windows: x%.3f\n",
              ratioOf("growth hooked 1 -> 1000"));
  std::printf("dispatch ratio context/plain: %.3f\n", ratioOf("context/plain"));
  std::printf("command lookup growth 1 -> 1000 commands: x%.3f\n",
              ratioOf("growth commands 1 -> 1000"));
  std::printf("dispatch growth 1 -> 1000 routed windows: x%.3f\n",
              ratioOf("growth routed 1 -> 1000"));

  // Main's thread created all the windows destroyed from here on, as DestroyWindow requires. Their
  // WM_DESTROY also ends the window and subclass objects, so nothing is deleted by hand.
  DestroyWindow(hookedWindow);
  DestroyWindow(boundWindow);
  DestroyWindow(rawHookedWindow);
  DestroyWindow(rawWindow);
  DestroyWindow(plainWindow);
  DestroyWindow(contextWindow);
  for (HWND window : commandWindows) DestroyWindow(window);
  // Inside the braces the arrays turn into pointers to their first set, so the size is lost and
  // the inner loop has to name the 3. The empty raw set is simply passed over.
  for (const auto& sets : {hookedSets, rawSets}) {
    for (int set = 0; set < 3; ++set) {
      for (HWND window : sets[set]) DestroyWindow(window);
    }
  }
  for (const auto& set : routedSets) {
    for (HWND window : set) DestroyWindow(window);
  }
  return 0;
}
