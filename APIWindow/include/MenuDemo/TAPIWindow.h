// Window objects: heap objects that describe a window class and its
// creation, create the window and receive its messages. APIWindow builds on
// UtilClass (TObject, TIntegerList) and UtilFunc.
#pragma once

#include <windows.h>

#include <string_view>

#include <MenuDemo/CreateParams.h>
#include <MenuDemo/TObject.h>
#include <MenuDemo/TText.h>

namespace MenuDemo {

struct WindowCreation;

class TAPIWindow : public TObject {
 public:
  // Keeps its own copy of title; any text the caller has will do.
  TAPIWindow(HWND parent, std::string_view title);
  // Unbinds Handle ("OBJECT" and the object slot); the window itself stays.
  ~TAPIWindow() override;

  TAPIWindow(const TAPIWindow&) = delete;
  TAPIWindow& operator=(const TAPIWindow&) = delete;

  virtual void FillClassRecord(WNDCLASSA& record);
  virtual void FillCreateParams(CreateParams& record);
  /// Registers the class, creates the window, shows and updates it. True
  /// when the window exists afterwards, bound to this object, which from
  /// then on belongs to the window. False, whatever failed, means one thing:
  /// no window is left bound to the object and the object is still the
  /// caller's, to use again or delete. That holds when the class cannot be
  /// registered, CreateWindowExA fails before or after WM_NCCREATE, OnCreate
  /// stores -1, a handler destroys the window before this call returns (the
  /// object then got its WM_DESTROY, but was not deleted), and when the
  /// object is bound already or is being created already (the last error is
  /// then ERROR_ALREADY_EXISTS), and when it lives on a stack or in static
  /// storage, where the window could not delete it (ERROR_INVALID_ADDRESS):
  /// window objects are made with new.
  virtual bool CreateAndShow();

  // The one frame of every window class: copies the message, lets
  // AnswerMessage work on the copy and writes back only its Result.
  void HandleMessage(MessageRecord& message) override;

  /// Whether this class answers the message number itself, whatever its
  /// slots hold: such a message never reaches a handler table. Each class
  /// that answers a message of its own adds it here. TAPIWindow answers
  /// WM_CREATE, WM_DESTROY, WM_ERASEBKGND and WM_COMMAND.
  virtual bool AnswersItself(UINT message) const;

  // Null until ObjectWndProc binds the object at the WM_NCCREATE of its own
  // CreateAndShow. From then on the window owns the object: its WM_DESTROY
  // destroys it. The layer finds the object by the window it bound, so
  // writing this field binds nothing.
  HWND Handle = nullptr;
  HWND Parent;         // not owned
  TText Title;         // owned; class name and caption
  COLORREF BackColor;  // face colour taken at construction
  void (*OnClassRecord)(WNDCLASSA& record) = nullptr;
  void (*OnCreateParams)(CreateParams& record) = nullptr;
  MessageCallback OnCreate = nullptr;
  MessageCallback OnDestroy = nullptr;
  MessageCallback OnCommand = nullptr;

 protected:
  // Offers the copy to the rules of this class; a derived class answers its
  // own messages and hands the rest to its base class's step. True when a
  // rule selected the message number. Here: WM_CREATE, WM_DESTROY,
  // WM_ERASEBKGND and WM_COMMAND, which every window class answers alike.
  virtual bool AnswerMessage(MessageRecord& copy);

 private:
  friend class WindowBinding;
  // The CreateAndShow running for this object, a record on that call's own
  // stack; null outside it.
  WindowCreation* creation_ = nullptr;
  // Set when its window's end reaches the object: nested end messages then
  // leave it alone, and the level that began the end deletes it once.
  bool ending_ = false;
  // The window the layer bound the object to, its key in the layer's index;
  // null while unbound.
  HWND bound_ = nullptr;
};

}  // namespace MenuDemo
