// A standard EDIT control turned into a number field by routes: Enter
// hands the number to the edit's parent and empties the field, Escape
// empties it, Up and Down step it by one. The edit's own procedure sees
// every key before any route does, so routes can add to what it does but
// never take a key away from it: the edit refuses non-digits itself
// (ES_NUMBER), and the routes act on keys the edit leaves alone.
#pragma once

#include <windows.h>

#include <MenuDemo/TSubClass.h>

class TDigitField : public MenuDemo::TSubClass {
 public:
  // The most digits the field holds, so that its number fits in wParam.
  static constexpr int MaxDigits = 9;

  // Attaches to `edit` and routes its WM_CHAR and WM_KEYDOWN here. The
  // number entered goes to the edit's parent as `enteredMessage`, with the
  // number in wParam. The Dispatcher destroys the object with the edit.
  TDigitField(HWND edit, UINT enteredMessage);

  void HandleMessage(MenuDemo::MessageRecord& message) override;

  UINT EnteredMessage;

 private:
  // The field's number; an empty field counts as 0.
  unsigned long Number() const;
  void Show(const char* text);
  void Step(int by);
  void Enter();
};
