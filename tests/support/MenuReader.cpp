/*
 * Asks a window inside another program about that program's menu items. The constructor loads the
 * module, hooks the target thread and waits until the module's message-only window appears there;
 * StateOf and TextOf then send it questions through Ask. Without that window both give their "no
 * item" answers at once.
 */
#include "MenuReader.h"

#include "TestWindows.h"

namespace {

constexpr DWORD AnswerMilliseconds = HangGuardMilliseconds;
constexpr char ModuleName[] = "MenuReaderModule.dll";

// The reader window made on that thread, or null.
HWND ReaderOf(DWORD thread) {
  // Several hooked programs may each have a reader window of this class, so the search goes on
  // until the owning thread matches.
  for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, MenuReaderClass, nullptr); window;
       window = FindWindowExA(HWND_MESSAGE, window, MenuReaderClass, nullptr)) {
    if (GetWindowThreadProcessId(window, nullptr) == thread) return window;
  }
  return nullptr;
}

LRESULT Ask(HWND reader, UINT question, HWND menuWindow, UINT id) {
  DWORD_PTR answer = 0;
  // The time limit keeps a stuck program from blocking the test; a failed send looks the same as a
  // missing item.
  if (!SendMessageTimeoutA(reader, question, id, reinterpret_cast<LPARAM>(menuWindow),
                           SMTO_ABORTIFHUNG, AnswerMilliseconds, &answer)) {
    return MenuReaderNoItem;
  }
  return static_cast<LRESULT>(answer);
}

}  // namespace

MenuReader::MenuReader(DWORD thread) {
  module_ = LoadLibraryA(BesideThisExecutable(ModuleName).c_str());
  const auto hook =
      module_ ? reinterpret_cast<HOOKPROC>(GetProcAddress(module_, "MenuReaderHook")) : nullptr;
  if (hook) hook_ = SetWindowsHookExA(WH_GETMESSAGE, hook, module_, thread);
  if (!hook_) return;
  // The hook runs at the thread's next retrieved message: this one, if
  // nothing else comes first.
  SettlesTo([&] {
    // Posted again at each check, so an idle thread has a message to retrieve and the hook gets to
    // run.
    PostThreadMessageA(thread, WM_NULL, 0, 0);
    reader_ = ReaderOf(thread);
    return reader_ != nullptr;
  });
}

MenuReader::~MenuReader() {
  if (hook_) UnhookWindowsHookEx(hook_);
  if (module_) FreeLibrary(module_);
}

long MenuReader::StateOf(HWND menuWindow, UINT id) const {
  if (!reader_) return -1;
  const LRESULT state = Ask(reader_, MenuReaderState, menuWindow, id);
  return state == MenuReaderNoItem ? -1 : static_cast<long>(state);
}

std::string MenuReader::TextOf(HWND menuWindow, UINT id) const {
  const LRESULT answer = reader_ ? Ask(reader_, MenuReaderText, menuWindow, id) : MenuReaderNoItem;
  if (answer == MenuReaderNoItem || answer == 0) return "(none)";
  const auto atom = static_cast<ATOM>(answer);
  char text[MenuReaderMostText] = {};
  const UINT length = GlobalGetAtomNameA(atom, text, sizeof text);
  // The module leaves the atom behind for this side to delete; global atoms would otherwise
  // outlive the question.
  GlobalDeleteAtom(atom);
  return std::string(text, length);
}
