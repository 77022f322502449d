// Shared by the window-object tests: the journal that slot procedures and
// recording objects write to (slots are plain procedures without context)
// and what the recording objects observe, window objects that log their
// messages and their destruction, the four classes as table rows, and a
// fixture that gives each test its own class names and destroys whatever
// windows it left.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/TAPIWindow.h>
#include <MenuDemo/TAPIWindow2.h>
#include <MenuDemo/TAPIWindow3.h>
#include <MenuDemo/TSDIMainWindow.h>

#include "Journal.h"
#include "TestWindows.h"

// What the layer puts before a caption whose own class name is taken.
inline const std::string OwnClassPrefix = "MenuDemo:";

// Slots, handlers and destructors, in order.
inline Journal journal;
constexpr UINT Destroyed = Journal::Destroyed;

struct Observed {
  std::vector<UINT> messages;  // what reached a recording object's HandleMessage
  int destructions = 0;
  bool boundAtNcCreate = false;  // "OBJECT" and Handle were set when WM_NCCREATE arrived
  HWND handleInOnCreate = nullptr;
  MenuDemo::TAPIWindow* current = nullptr;  // the object whose slots are under test
};
inline Observed observed;

// Both records emptied, for a test or a row of its own.
inline void ClearRecords() {
  journal.Clear();
  observed = Observed{};
}

// A window object of any of the four classes that logs every message it is
// handed and its own destruction.
template <class Base>
class Recorded : public Base {
 public:
  explicit Recorded(const std::string& title, HWND parent = nullptr) : Base(parent, title) {}
  ~Recorded() override {
    journal.Add("object", Destroyed);
    ++observed.destructions;
  }
  void HandleMessage(MenuDemo::MessageRecord& message) override {
    observed.messages.push_back(message.Msg);
    if (message.Msg == WM_NCCREATE)
      observed.boundAtNcCreate =
          this->Handle != nullptr && GetPropA(this->Handle, MenuDemo::ObjectProperty) == this;
    Base::HandleMessage(message);
  }
};

// The four classes, for tables whose rows differ only in the class.
struct WindowClassRow {
  const char* name;
  MenuDemo::TAPIWindow* (*make)(const std::string& title);
  bool hasTable;       // TAPIWindow2 and below
  bool ownsSetCursor;  // TAPIWindow3 and below
};

inline const WindowClassRow AllWindowClasses[] = {
    {"TAPIWindow",
     [](const std::string& t) -> MenuDemo::TAPIWindow* {
       return new Recorded<MenuDemo::TAPIWindow>(t);
     },
     false, false},
    {"TAPIWindow2",
     [](const std::string& t) -> MenuDemo::TAPIWindow* {
       return new Recorded<MenuDemo::TAPIWindow2>(t);
     },
     true, false},
    {"TAPIWindow3",
     [](const std::string& t) -> MenuDemo::TAPIWindow* {
       return new Recorded<MenuDemo::TAPIWindow3>(t);
     },
     true, true},
    {"TSDIMainWindow",
     [](const std::string& t) -> MenuDemo::TAPIWindow* {
       return new Recorded<MenuDemo::TSDIMainWindow>(t);
     },
     true, true},
};

// The classes with a handler table; the cast is sound for rows with hasTable.
inline MenuDemo::TAPIWindow2* AsTable(MenuDemo::TAPIWindow* object) {
  return static_cast<MenuDemo::TAPIWindow2*>(object);
}

class WindowObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearRecords(); }
  void TearDown() override {
    for (HWND window : windows_)
      if (IsWindow(window)) DestroyWindow(window);
    ClearRecords();
  }

  // A class name no other test has used: classes are never unregistered,
  // and the first registration of a name is the one every window gets.
  std::string UniqueTitle(const char* row = "") {
    static int counter = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process's id too: the suites of every build run side by side, and
    // FindWindowA searches every process's windows.
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%lu.%d", GetCurrentProcessId(), ++counter);
    return std::string("WO.") + test->name() + "." + row + suffix;
  }

  // Creates the object's window and keeps it for clean-up; the object then
  // belongs to the window.
  HWND Show(MenuDemo::TAPIWindow* object) {
    observed.current = object;
    if (!object->CreateAndShow()) return nullptr;
    windows_.push_back(object->Handle);
    return object->Handle;
  }

  void Keep(HWND window) { windows_.push_back(window); }

 private:
  std::vector<HWND> windows_;
};
