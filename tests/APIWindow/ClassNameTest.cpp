// The class name a window object registers: its caption, unless that
// names a class of another window procedure for the module (a system
// control's, the dialog's, the menu's, or one the program registered),
// which the window object must never take over; and never longer than the
// platform takes, whatever the caption's length.
#include <windows.h>

#include <cstdio>
#include <string>

#include <MenuDemo/ModuleName.h>

#include "WindowObjectFixture.h"

using namespace MenuDemo;

namespace {

using ClassNameTest = WindowObjectTest;

LRESULT CALLBACK ProgramProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// The procedure of the class this module's windows of that name get; null
// when there is no such class.
WNDPROC ModuleClassProcedure(const char* name) {
  WNDCLASSEXA record{};
  record.cbSize = sizeof record;
  if (!GetClassInfoExA(GetModuleHandleA(nullptr), name, &record)) return nullptr;
  return record.lpfnWndProc;
}

TEST_F(ClassNameTest, ACaptionNamingAnotherProceduresClassLeavesThatClassAlone) {
  char programClass[64];
  std::snprintf(programClass, sizeof programClass, "WO.ProgramsOwn.%lu", GetCurrentProcessId());
  WNDCLASSA programRecord{};
  programRecord.lpfnWndProc = ProgramProcedure;
  programRecord.hInstance = GetModuleHandleA(nullptr);
  programRecord.lpszClassName = programClass;
  ASSERT_NE(0, RegisterClassA(&programRecord));

  const struct {
    const char* name;
    UINT probe;  // answered non-zero by the real control, 0 by DefWindowProcA; 0: none
  } cases[] = {
      {"Edit", EM_GETLIMITTEXT},
      {"EDIT", WM_GETDLGCODE},
      {"Button", WM_GETDLGCODE},
      {"Static", WM_GETDLGCODE},
      {"ListBox", WM_GETDLGCODE},
      {"ComboBox", WM_GETDLGCODE},
      {"ScrollBar", WM_GETDLGCODE},
      {"#32770", 0},
      {"#32768", 0},
      {"MDIClient", 0},
      {programClass, 0},
  };
  const HWND parent = CreatePlainWindow(nullptr, "controls' parent");
  ASSERT_NE(nullptr, parent);
  Keep(parent);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const WNDPROC before = ModuleClassProcedure(row.name);
    ASSERT_NE(nullptr, before);
    ASSERT_NE(&ObjectWndProc, before);

    auto* object = new Recorded<TSDIMainWindow>(row.name);
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(row.name, CaptionOf(window)) << "the caption is the title, unchanged";
    // Class names are compared without case: "EDIT" finds "MenuDemo:Edit".
    const std::string own = OwnClassPrefix + row.name;
    EXPECT_STRCASEEQ(own.c_str(), ClassNameOf(window).c_str());
    EXPECT_STRCASEEQ(own.c_str(), object->ClassName());
    EXPECT_EQ(before, ModuleClassProcedure(row.name)) << "the class was taken over";

    if (row.probe) {
      const HWND control = CreateWindowExA(0, row.name, "", WS_CHILD, 0, 0, 100, 100, parent,
                                           nullptr, GetModuleHandleA(nullptr), nullptr);
      ASSERT_NE(nullptr, control);
      EXPECT_EQ(nullptr, BoundObject(control));
      EXPECT_NE(0, SendMessageA(control, row.probe, 0, 0)) << "not the control it names";
      DestroyWindow(control);
    }
    // A second object of the same title shares the layer's class.
    auto* second = new Recorded<TSDIMainWindow>(row.name);
    const HWND secondWindow = Show(second);
    ASSERT_NE(nullptr, secondWindow);
    EXPECT_STRCASEEQ(own.c_str(), ClassNameOf(secondWindow).c_str());
    EXPECT_TRUE(DestroyWindow(secondWindow));
    EXPECT_TRUE(DestroyWindow(window));
  }
  UnregisterClassA(programClass, GetModuleHandleA(nullptr));
}

// An OnClassRecord that names another procedure's class itself is refused:
// registering it would take that class over.
void NameTheEditClass(WNDCLASSA& record) {
  record.lpszClassName = "Edit";
}

TEST_F(ClassNameTest, AClassRecordNamingAnotherProceduresClassIsRefused) {
  const std::string title = UniqueTitle();
  auto* object = new Recorded<TSDIMainWindow>(title);
  object->OnClassRecord = NameTheEditClass;
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(object->CreateAndShow());
  EXPECT_EQ(static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS), GetLastError());
  EXPECT_EQ(nullptr, object->Handle);
  EXPECT_NE(&ObjectWndProc, ModuleClassProcedure("Edit"));
  delete object;
}

// The caption is whole however long; the class name is the caption's first
// 255 characters, the most RegisterClassA takes.
TEST_F(ClassNameTest, ACaptionOfAnyLengthShowsWholeWithItsClassNameCutToTheLimit) {
  const std::size_t lengths[] = {254, 255, 256, 300, 4000};
  for (std::size_t length : lengths) {
    SCOPED_TRACE(length);
    std::string title = UniqueTitle();
    title += std::string(length - title.size(), 'x');
    auto* object = new Recorded<TSDIMainWindow>(title);
    SetLastError(ERROR_SUCCESS);
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window) << "error " << GetLastError();
    EXPECT_EQ(title, CaptionOf(window));
    const std::string className = ClassNameOf(window);
    EXPECT_EQ(title.substr(0, 255), className);
    EXPECT_TRUE(DestroyWindow(window));
  }
}

// Where the limit falls inside a UTF-8 character, the name ends before that
// character, for the caption alone and for the prefixed name alike; the
// caption stays whole.
TEST_F(ClassNameTest, TheClassNameNeverEndsInsideACharacter) {
  const std::string twoBytes = "\xC3\xA9";  // e acute
  const struct {
    const char* row;
    std::size_t before;      // bytes of the title before the character
    std::size_t after;       // bytes of the title after it
    bool othersClass;        // the program registers the title as its own class first
    std::size_t nameLength;  // bytes of the name the window's class gets
  } cases[] = {
      // The character's second byte would be the 256th: cut before it.
      {"caption", 254, 0, false, 254},
      {"caption, the character fits", 253, 0, false, 255},
      // Prefix and title: the character's second byte would be the 256th.
      {"prefixed", 245, 6, true, 254},
      {"prefixed, the character fits", 244, 6, true, 255},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.row);
    std::string title = UniqueTitle(row.row);
    ASSERT_LE(title.size(), row.before);
    title += std::string(row.before - title.size(), 'x') + twoBytes + std::string(row.after, 'y');
    if (row.othersClass) {
      WNDCLASSA programRecord{};
      programRecord.lpfnWndProc = ProgramProcedure;
      programRecord.hInstance = GetModuleHandleA(nullptr);
      programRecord.lpszClassName = title.c_str();
      ASSERT_NE(0, RegisterClassA(&programRecord));
    }
    auto* object = new Recorded<TSDIMainWindow>(title);
    const HWND window = Show(object);
    ASSERT_NE(nullptr, window) << "error " << GetLastError();
    EXPECT_EQ(title, CaptionOf(window));
    const std::string named = (row.othersClass ? OwnClassPrefix : std::string()) + title;
    EXPECT_EQ(named.substr(0, row.nameLength), ClassNameOf(window));
    EXPECT_EQ(named.substr(0, row.nameLength), object->ClassName());
    EXPECT_TRUE(DestroyWindow(window));
    if (row.othersClass) UnregisterClassA(title.c_str(), GetModuleHandleA(nullptr));
  }
}

}  // namespace
