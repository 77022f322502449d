/*
 * Polls for message boxes on a background thread, records each one and dismisses it, so that the
 * thread blocked in the box can go on. Watch writes seen_ under lock_ and raises the atomic count_
 * that WaitForCount polls. Stop ends the thread before it copies the list.
 */
#include "MessageBoxWatcher.h"

#include <algorithm>

#include "TestWindows.h"

namespace {

constexpr DWORD PollMilliseconds = 10;
// A box that was told to close goes away well within the hang guard.
constexpr DWORD CloseMilliseconds = HangGuardMilliseconds;

BOOL CALLBACK CollectChild(HWND child, LPARAM target) {
  auto* box = reinterpret_cast<SeenBox*>(target);
  const std::string kind = ClassNameOf(child);
  // Class names are compared without regard to case. Texts of several static controls would be
  // joined with nothing between them.
  if (_stricmp(kind.c_str(), "Static") == 0) {
    const std::string text = CaptionOf(child);
    if (!text.empty()) box->text += text;
  } else if (_stricmp(kind.c_str(), "Button") == 0 && IsWindowVisible(child)) {
    box->buttons.push_back(CaptionOf(child));
  }
  return TRUE;
}

}  // namespace

// thread_ is declared last in the class, so the flags, lock and list that Watch uses exist before
// it starts.
MessageBoxWatcher::MessageBoxWatcher(DWORD process)
    : process_(process ? process : GetCurrentProcessId()), thread_([this] { Watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher() {
  Stop();
}

bool MessageBoxWatcher::WaitForCount(int boxes, DWORD milliseconds) const {
  const DWORD start = GetTickCount();
  while (count_ < boxes) {
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps past zero.
    if (GetTickCount() - start > milliseconds) return false;
    Sleep(PollMilliseconds);
  }
  return true;
}

std::vector<SeenBox> MessageBoxWatcher::Stop() {
  stop_ = true;
  // A second call, such as the destructor's after an explicit Stop, finds nothing to join and
  // returns the same list.
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> guard(lock_);
  return seen_;
}

HWND MessageBoxWatcher::FindBox() const {
  // Visible means the box has finished filling itself in.
  return WindowOfProcess("#32770", process_, true);
}

void MessageBoxWatcher::Watch() {
  std::vector<HWND> closing;
  while (!stop_) {
    const HWND box = FindBox();
    // A box already told to close may still be visible; skipping its handle keeps it from being
    // counted twice.
    if (!box || std::find(closing.begin(), closing.end(), box) != closing.end()) {
      Sleep(PollMilliseconds);
      continue;
    }
    SeenBox seen{CaptionOf(box), std::string(), {}, GetWindow(box, GW_OWNER)};
    EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&seen));
    {
      std::lock_guard<std::mutex> guard(lock_);
      seen_.push_back(seen);
    }
    ++count_;
    closing.push_back(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    const DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < CloseMilliseconds) Sleep(PollMilliseconds);
  }
}
