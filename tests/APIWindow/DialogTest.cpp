// Dialogs with context from the resource script: modal and modeless, their
// handlers reading and writing the program's own state, Enter and Esc in a
// modeless dialog under either loop with no registration of the
// program's, and what is refused, saying why.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/TDialog.h>
#include <MenuDemo/TLoopFilters.h>
#include <MenuDemo/TSDIMainWindow.h>

#include "DebugOutput.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

constexpr int NameEdit = 101;
constexpr UINT_PTR Guard = 1;
constexpr int HungCode = -99;

// What the dialog edits: the program's own, not the dialog's.
struct Item {
  std::string name;
  int opened = 0;
};

std::string TextOf(HWND window) {
  char text[64] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The dialog of the test template over `item`: its WM_INITDIALOG fills the
// name, OK (and Enter) copies it back before the dialog ends.
void Describe(TDialog& dialog, Item& item) {
  ASSERT_TRUE(dialog.AddHandler(WM_INITDIALOG, [&item](TDialog& d, MessageRecord& m) {
    ++item.opened;
    SetDlgItemTextA(d.Handle, NameEdit, item.name.c_str());
    SendDlgItemMessageA(d.Handle, NameEdit, EM_SETSEL, 0, -1);
    m.Result = TRUE;  // the first control takes the focus
    return true;
  }));
  ASSERT_TRUE(dialog.AddCommand(IDOK, [&item](TDialog& d, MessageRecord&) {
    item.name = TextOf(GetDlgItem(d.Handle, NameEdit));
    d.End(IDOK);
    return true;
  }));
}

struct KeyRow {
  const char* name;
  UINT key;
  INT_PTR result;
  const char* named;  // the item's name afterwards
};
// The keys a user ends a dialog with, typed into its edit over the name.
const KeyRow KeyRows[] = {
    {"Enter: the default button, OK", VK_RETURN, IDOK, "typed"},
    {"Esc: Cancel", VK_ESCAPE, IDCANCEL, "before"},
};

// Typed as the keyboard types: posted to the focused control.
void Type(HWND control, const char* text, UINT key) {
  for (const char* c = text; *c; ++c) PostMessageA(control, WM_CHAR, static_cast<WPARAM>(*c), 1);
  PostMessageA(control, WM_KEYDOWN, key, 1);
}

TEST(Dialog, AModalDialogReadsAndWritesTheProgramsStateThroughItsHandlers) {
  for (const KeyRow& row : KeyRows) {
    SCOPED_TRACE(row.name);
    Item item{"before"};
    TDialog dialog("ITEM");
    Describe(dialog, item);
    ASSERT_TRUE(dialog.AddHandler(WM_SHOWWINDOW, [&row](TDialog& d, MessageRecord&) {
      const HWND edit = GetDlgItem(d.Handle, NameEdit);
      // The template's name, filled from the item.
      EXPECT_EQ("before", TextOf(edit));
      Type(edit, "typed", row.key);
      return false;
    }));
    EXPECT_EQ(row.result, dialog.ShowModal(nullptr));
    EXPECT_EQ(row.result, dialog.Result());
    EXPECT_EQ(row.named, item.name);
    EXPECT_EQ(1, item.opened);
    EXPECT_EQ(nullptr, dialog.Handle);
  }
}

TEST(Dialog, EnterAndEscWorkInAModelessDialogUnderEitherLoopWithNoRegistration) {
  const TLoopFilters filters;
  for (const bool filtered : {false, true})
    for (const KeyRow& row : KeyRows) {
      SCOPED_TRACE(std::string(row.name) + (filtered ? ", the loop with filters" : ""));
      auto* owner = new TSDIMainWindow(nullptr, "Dialog owner");
      ASSERT_TRUE(owner->CreateAndShow());
      const HWND ownerWindow = owner->Handle;
      // A loop that never ends ends here, and says so by its code.
      SetTimer(ownerWindow, Guard, HangGuardMilliseconds, nullptr);
      owner->AddContextHandler(WM_TIMER, [](TAPIWindow&, MessageRecord&) {
        EndMessageLoop(HungCode);
        return true;
      });
      Item item{"before"};
      TDialog dialog("ITEM");
      Describe(dialog, item);
      // The dialog's end, with its context, ends the loop with its result.
      ASSERT_TRUE(dialog.AddHandler(WM_DESTROY, [](TDialog& d, MessageRecord&) {
        EndMessageLoop(static_cast<int>(d.Result()));
        return true;
      }));
      const HWND window = dialog.ShowModeless(ownerWindow);
      ASSERT_NE(nullptr, window);
      EXPECT_TRUE(dialog.IsModeless());
      EXPECT_EQ(window, dialog.Handle);
      EXPECT_EQ(ownerWindow, GetWindow(window, GW_OWNER));
      const HWND edit = GetDlgItem(window, NameEdit);
      EXPECT_EQ("before", TextOf(edit));
      SetFocus(edit);
      Type(edit, "typed", row.key);
      const int code = filtered ? RunMessageLoopWith(filters) : RunMessageLoop();
      EXPECT_EQ(row.result, code);
      EXPECT_FALSE(IsWindow(window));
      EXPECT_EQ(nullptr, dialog.Handle);
      EXPECT_EQ(row.named, item.name);
      DestroyWindow(ownerWindow);
      PumpMessages();
    }
}

TEST(Dialog, WhatCannotBeIsRefusedSayingWhyAndAForgedEndEndsNothing) {
  DebugOutput output;
  TDialog dialog("ITEM");
  const auto none = [](TDialog&, MessageRecord&) { return true; };
  // Each call's refusal: false, its error, its one line.
  const auto refusal = [&](const char* name, bool accepted, DWORD error, const char* line) {
    const DWORD seen = GetLastError();
    const std::vector<std::string> lines = output.Take();
    EXPECT_EQ(std::vector<std::string>{line}, lines) << name;
    EXPECT_EQ(error, seen) << name;
    EXPECT_FALSE(accepted) << name;
  };
  refusal("an empty handler", dialog.AddHandler(WM_SIZE, TDialogHandler()), ERROR_INVALID_PARAMETER,
          "MenuDemo: TDialog::AddHandler refused: the handler is empty\n");
  refusal("WM_COMMAND", dialog.AddHandler(WM_COMMAND, none), ERROR_INVALID_PARAMETER,
          "MenuDemo: TDialog::AddHandler refused: WM_COMMAND's handlers are commands\n");
  ASSERT_TRUE(dialog.AddCommand(IDOK, none));
  refusal("a second command for an id", dialog.AddCommand(IDOK, none), ERROR_ALREADY_EXISTS,
          "MenuDemo: TDialog::AddCommand refused: it has a handler already\n");
  TDialog missing("NO SUCH TEMPLATE");
  refusal("a template that is not there", missing.ShowModal(nullptr) != -1,
          ERROR_RESOURCE_NAME_NOT_FOUND,
          "MenuDemo: TDialog::ShowModal refused: the platform made no dialog\n");
  const HWND window = dialog.ShowModeless(nullptr);
  ASSERT_NE(nullptr, window);
  refusal("shown while open", dialog.ShowModeless(nullptr) != nullptr, ERROR_ALREADY_EXISTS,
          "MenuDemo: TDialog::ShowModeless refused: the dialog is open\n");
  refusal("shown modal while open", dialog.ShowModal(nullptr) != -1, ERROR_ALREADY_EXISTS,
          "MenuDemo: TDialog::ShowModal refused: the dialog is open\n");
  // An end that any process could send or post ends nothing.
  PostMessageA(window, WM_DESTROY, 0, 0);
  SendFromAnotherThread(window, WM_DESTROY, 0, 0);
  PumpMessages();
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(window, dialog.Handle);
  // The object's end takes its open window with it.
  auto* shortLived = new TDialog("ITEM");
  const HWND shown = shortLived->ShowModeless(nullptr);
  ASSERT_NE(nullptr, shown);
  EXPECT_TRUE(IsWindowVisible(shown));
  delete shortLived;
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_TRUE(dialog.End(5));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(5, dialog.Result());
  EXPECT_FALSE(dialog.End(6));
}

}  // namespace
