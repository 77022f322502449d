// The thread's idle work. The loop reaches it only through the fetch that
// the first AddIdleHandler installs (MessagePump.h), so a program with no
// idle work links none of this, nor PeekMessageA.
#include <MenuDemo/IdleTime.h>

#include <MenuDemo/Refusal.h>
#include <MenuDemo/ThreadSlot.h>

#include "MessagePump.h"

namespace MenuDemo {

namespace {

// The timer message with which the system blinks the caret: it changes
// nothing a program shows, and comes twice a second while an edit has the
// focus. Not in the platform's headers.
constexpr UINT CaretBlinkMessage = 0x0118;

struct Entry {
  IdleHandler Handler;
  void* Data;
};

// One thread's idle work; made by its first handler, gone with its last.
struct IdleWork {
  Entry Entries[MostIdleHandlers];
  int Count;
  bool Due;      // a message that can change what is shown came since the last run
  bool Running;  // its handlers run now; the list ends after them if it emptied
  HWND MovedIn;  // the window and point of the last mouse move
  LPARAM MovedTo;
};

TThreadSlot slot;

IdleWork* Work() {
  return static_cast<IdleWork*>(slot.Get());
}

void Note(IdleWork& work, const MSG& message) {
  if (message.message == WM_PAINT || message.message == CaretBlinkMessage) return;
  if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE) {
    if (message.hwnd == work.MovedIn && message.lParam == work.MovedTo) return;
    work.MovedIn = message.hwnd;
    work.MovedTo = message.lParam;
  }
  work.Due = true;
}

int Find(const IdleWork& work, IdleHandler handler, void* data) {
  for (int at = 0; at < work.Count; ++at) {
    if (work.Entries[at].Handler == handler && work.Entries[at].Data == data) return at;
  }
  return -1;
}

void Run(IdleWork& work) {
  work.Due = false;
  work.Running = true;
  // The handlers as they stood: one may add or remove others, or itself.
  Entry listed[MostIdleHandlers];
  const int count = work.Count;
  for (int at = 0; at < count; ++at) listed[at] = work.Entries[at];
  for (int at = 0; at < count; ++at) {
    if (Find(work, listed[at].Handler, listed[at].Data) != -1) listed[at].Handler(listed[at].Data);
  }
  work.Running = false;
  if (work.Count == 0) {
    slot.Set(nullptr);
    delete &work;
  }
}

// The loop's fetch once a thread has idle work: while work is due it takes
// messages with PeekMessageA, which answers at once, and when that finds
// the queue empty it runs the work and waits in GetMessageA as ever. So a
// batch of messages costs no call more than before but the one that finds
// the queue empty.
BOOL FetchWithIdleTime(MSG& message) {
  IdleWork* work = Work();
  if (work && work->Due) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      Note(*work, message);
      return message.message == WM_QUIT ? 0 : 1;
    }
    Run(*work);
  }
  const BOOL got = GetMessageA(&message, nullptr, 0, 0);
  // Read again: the work may have ended, or a thread without any got some.
  if (got > 0 && (work = Work()) != nullptr) Note(*work, message);
  return got;
}

}  // namespace

bool AddIdleHandler(IdleHandler handler, void* data) {
  constexpr const char* operation = "AddIdleHandler";
  if (!handler) return Refuse(operation, "the handler is null");
  IdleWork* work = Work();
  if (!work) {
    work = new IdleWork{};
    if (!slot.Set(work)) {
      delete work;
      return Refuse(operation, "the thread's list cannot be kept");
    }
  }
  if (Find(*work, handler, data) != -1) return Refuse(operation, "the handler is there already");
  if (work->Count == MostIdleHandlers) return Refuse(operation, "the thread has the most handlers");
  work->Entries[work->Count++] = Entry{handler, data};
  work->Due = true;
  FetchMessage = &FetchWithIdleTime;
  return true;
}

bool RemoveIdleHandler(IdleHandler handler, void* data) {
  IdleWork* const work = Work();
  const int at = work ? Find(*work, handler, data) : -1;
  if (at == -1) return false;
  for (int next = at + 1; next < work->Count; ++next) work->Entries[next - 1] = work->Entries[next];
  if (--work->Count == 0 && !work->Running) {
    slot.Set(nullptr);
    delete work;
  }
  return true;
}

void AskIdleTime() {
  if (IdleWork* const work = Work()) work->Due = true;
}

}  // namespace MenuDemo
