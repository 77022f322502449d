#include <MenuDemo/TAPIWindow.h>

#include <MenuDemo/Background.h>
#include <MenuDemo/DpiScaling.h>
#include <MenuDemo/ObjectStorage.h>
#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/Refusal.h>
#include <MenuDemo/StartupValues.h>

#include <cstddef>
#include <cstring>

#include "WindowBinding.h"

namespace MenuDemo {

namespace {
constexpr UINT ClassStyle = CS_HREDRAW | CS_VREDRAW;
constexpr DWORD WindowStyle = WS_VISIBLE | WS_OVERLAPPEDWINDOW;
constexpr int DefaultX = 200;
constexpr int DefaultY = 100;
// The creation size, in units of 96 DPI.
constexpr int DefaultWidth = 300;
constexpr int DefaultHeight = 200;

// A class name longer than this is refused by RegisterClassA.
constexpr std::size_t ClassNameLimit = 255;
// Put before a caption whose own name is taken by a class of another
// procedure (a system control's, or one the program registered).
constexpr char OwnClassPrefix[] = "MenuDemo:";
// The window classes are the process's, shared by its UI threads.
SRWLOCK classRegistration = SRWLOCK_INIT;

void Call(MessageCallback slot, MessageRecord& copy) {
  if (slot) slot(copy);
}

// How many of the text's bytes the limit keeps, never ending in the middle
// of a UTF-8 character. One copy, for the caption and the prefixed name.
[[gnu::noinline]] std::size_t ClippedLength(const char* text, std::size_t length) {
  if (length <= ClassNameLimit) return length;
  length = ClassNameLimit;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return length;
}

// Whether windows of this module made by that name would be of a class
// with another procedure: a system class, or one registered by other code.
// A free name, or one of this layer's own classes, is not.
bool NamesOtherClass(const char* name) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (!GetClassInfoExA(ModuleInstance(), name, &existing)) return false;
  return existing.lpfnWndProc != &ObjectWndProc;
}
}  // namespace

void* TAPIWindow::operator new(std::size_t size) {
  return NewOwnedObject(size);
}

void TAPIWindow::operator delete(void* object) noexcept {
  DeleteOwnedObject(object);
}

const char* TAPIWindow::ClassName() {
  // The prefix and the caption side by side: the caption alone, clipped,
  // unless that names another procedure's class; then both, clipped.
  constexpr std::size_t prefixLength = sizeof OwnClassPrefix - 1;
  char joined[prefixLength + ClassNameLimit + 1];
  std::memcpy(joined, OwnClassPrefix, prefixLength);
  const char* const title = Title.c_str();
  std::size_t length = ClippedLength(title, Title.Length());
  std::memcpy(joined + prefixLength, title, length);
  joined[prefixLength + length] = '\0';
  const char* name = joined + prefixLength;
  if (NamesOtherClass(name)) {
    name = joined;
    joined[ClippedLength(joined, prefixLength + length)] = '\0';
  }
  // Most often Title itself, which then needs no copy.
  if (name != joined && SameText(name, title)) {
    className_ = TText();
    return title;
  }
  // Kept while it stays the same: a record filled earlier may point at it.
  if (className_ != name) className_ = TText(name);
  return className_.c_str();
}

TAPIWindow::TAPIWindow(HWND parent, std::string_view title)
    : Parent(parent), Title(title.data(), title.size()), BackColor(ButtonFaceColor()) {}

TAPIWindow::~TAPIWindow() {
  WindowBinding::Forget(*this);
}

void TAPIWindow::FillClassRecord(WNDCLASSA& record) {
  record.style = ClassStyle;
  record.lpfnWndProc = &ObjectWndProc;
  record.cbClsExtra = 0;
  // The object slot, so that each message finds its object in the window.
  record.cbWndExtra = ObjectSlotBytes;
  record.hInstance = ModuleInstance();
  record.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  record.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  record.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  record.lpszMenuName = nullptr;
  record.lpszClassName = ClassName();
  if (OnClassRecord) OnClassRecord(record);
}

void TAPIWindow::FillCreateParams(CreateParams& record) {
  record.ExStyle = 0;
  record.ClassName = ClassName();
  record.WindowName = Title.c_str();
  record.Style = WindowStyle;
  record.X = DefaultX;
  record.Y = DefaultY;
  // The window does not exist yet: its parent's DPI, or the screen's.
  const UINT dpi = WindowDpi(Parent);
  record.Width = ScaleToDpi(DefaultWidth, dpi);
  record.Height = ScaleToDpi(DefaultHeight, dpi);
  record.WndParent = Parent;
  record.WndMenu = nullptr;
  record.Instance = ModuleInstance();
  record.Param = this;
  if (OnCreateParams) OnCreateParams(record);
}

bool TAPIWindow::CreateAndShow() {
  // Taken by this thread for the call: an object that another thread is
  // creating or has bound is that thread's, and none of it is read here.
  const auto self = static_cast<LONG>(GetCurrentThreadId());
  const LONG owner = InterlockedCompareExchange(&thread_, self, 0);
  if (owner != 0 && owner != self) {
    return Refuse("CreateAndShow", "the object is another thread's", ERROR_WINDOW_OF_OTHER_THREAD);
  }
  // Bound already, or being created: a second window would share the
  // object with the first.
  if (Handle || bound_ || creation_) {
    if (owner == 0) thread_ = 0;
    return Refuse("CreateAndShow", "bound or being created already", ERROR_ALREADY_EXISTS);
  }
  // Its window deletes it at the end, and only an object made by its
  // class's own new-expression may be deleted: one on a stack, in static
  // storage or inside another object is refused, and stays as it is.
  if (!IsOwnedObject(this)) {
    thread_ = 0;
    ReportNotOwned("CreateAndShow");
    return false;
  }
  WNDCLASSA windowClass{};
  FillClassRecord(windowClass);
  // A class of that name with another procedure would make the window
  // no one's, and registering it here would take that class over for the
  // whole module (every later "Edit" an edit no more).
  if (NamesOtherClass(windowClass.lpszClassName)) {
    thread_ = 0;
    return Refuse("CreateAndShow", "names a class of another window procedure",
                  ERROR_CLASS_ALREADY_EXISTS);
  }
  // Fails when the class exists already; the window then uses that class.
  // One thread at a time: the platform may refuse another thread's
  // registration of the name before the first one's can be used
  // (ERROR_CLASS_DOES_NOT_EXIST from the CreateWindowExA that follows).
  AcquireSRWLockExclusive(&classRegistration);
  RegisterClassA(&windowClass);
  ReleaseSRWLockExclusive(&classRegistration);

  CreateParams params{};
  FillCreateParams(params);
  // From here to the end of this call a window's end hands the object back
  // instead of deleting it, so that false always leaves it to the caller.
  WindowCreation creation{this, nullptr, 0, false, false, false};
  // Refused there, saying why.
  if (!WindowBinding::Begin(creation)) {
    thread_ = 0;
    return false;
  }
  const HWND created = CreateWindowExA(
      params.ExStyle, params.ClassName, params.WindowName, params.Style, params.X, params.Y,
      params.Width, params.Height, params.WndParent, params.WndMenu, params.Instance, params.Param);
  // Whether the window lives, bound to this object; `this` is not read,
  // since a handler may have deleted it.
  const auto bound = [&creation, created] {
    return !creation.deleted && !creation.ended && created &&
           WindowBinding::Find(created) == creation.object;
  };
  if (bound()) {
    ShowWindow(created, StartupShowCommand());
    UpdateWindow(created);
  }
  const bool shown = bound();
  WindowBinding::End(creation);
  // A window that lives unbound (a class of that name with another
  // procedure, a parameter that does not name the object) would be no
  // one's.
  if (!shown && created && IsWindow(created) && !WindowBinding::Find(created)) {
    DestroyWindow(created);
  }
  // Back to its caller, for any thread to use again.
  if (!shown && !creation.deleted) thread_ = 0;
  return shown;
}

bool TAPIWindow::AnswerMessage(MessageRecord& copy) {
  switch (copy.Msg) {
    case WM_CREATE:
      Call(OnCreate, copy);
      return true;
    case WM_DESTROY:
      Call(OnDestroy, copy);
      return true;
    case WM_ERASEBKGND:
      copy.Result = PaintBackground(Handle, BackColor, reinterpret_cast<HDC>(copy.WParam));
      return true;
    case WM_COMMAND:
      Call(OnCommand, copy);
      return true;
    default:
      return false;
  }
}

bool TAPIWindow::AnswersItself(UINT message) const {
  return message == WM_CREATE || message == WM_DESTROY || message == WM_ERASEBKGND ||
         message == WM_COMMAND;
}

void TAPIWindow::HandleMessage(MessageRecord& message) {
  // Slots get a copy: only its Result goes back to the window procedure.
  MessageRecord copy = message;
  AnswerMessage(copy);
  message.Result = copy.Result;
}

}  // namespace MenuDemo
