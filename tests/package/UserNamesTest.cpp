// A program's own global names that the layer also has, declared beside
// every header of the layer: they compile, link and stay apart from the
// layer's, which live in namespace MenuDemo.
#include <gtest/gtest.h>

#include <windows.h>

#include "Background.h"
#include "CreateParams.h"
#include "DpiScaling.h"
#include "MenuFactories.h"
#include "MenuItems.h"
#include "MessageLoop.h"
#include "MessageRecord.h"
#include "ModuleName.h"
#include "ObjectWndProc.h"
#include "StandardCommands.h"
#include "StartupValues.h"
#include "SubclassWndProc.h"
#include "TAMainMenu.h"
#include "TAPIWindow.h"
#include "TAPIWindow2.h"
#include "TAPIWindow3.h"
#include "TAPopupMenu.h"
#include "TIntegerList.h"
#include "TMenuBase.h"
#include "TMessageDispatcher.h"
#include "TObject.h"
#include "TSDIMainWindow.h"
#include "TSubClass.h"
#include "TText.h"
#include "TWindowIndex.h"
#include "WindowGeometry.h"

// The user's own, with the layer's names and, for the functions, the very
// same signatures: only the namespace keeps the linker from joining them.
int Dispatcher = 7;
const char ObjectProperty[] = "the user's";
struct MessageRecord {
  int Own;
};
class TIntegerList {
 public:
  int Count() const { return -5; }
};

bool CenterWindow(HWND window) {
  return window == nullptr;
}
LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)window;
  (void)wParam;
  (void)lParam;
  return static_cast<LRESULT>(message) + 1;
}

namespace {

TEST(UserNamesTest, AProgramsOwnGlobalsWithTheLayersNamesStayApartFromTheLayer) {
  EXPECT_EQ(7, ::Dispatcher);
  EXPECT_EQ(nullptr, MenuDemo::Dispatcher);  // no subclass object in this program
  EXPECT_STREQ("the user's", ::ObjectProperty);
  EXPECT_STREQ("OBJECT", MenuDemo::ObjectProperty);
  EXPECT_EQ(-5, ::TIntegerList().Count());
  EXPECT_EQ(0, MenuDemo::TIntegerList(0, 0).Count());
  EXPECT_NE(sizeof(::MessageRecord), sizeof(MenuDemo::MessageRecord));

  // A null window: the user's answers true, the layer's SetWindowPos fails.
  EXPECT_TRUE(::CenterWindow(nullptr));
  EXPECT_FALSE(MenuDemo::CenterWindow(nullptr));
  // Not hooked, so the layer's procedure answers 0 without calling anything.
  EXPECT_EQ(WM_APP + 1, ::SubclassWndProc(nullptr, WM_APP, 0, 0));
  EXPECT_EQ(0, MenuDemo::SubclassWndProc(nullptr, WM_APP, 0, 0));
}

}  // namespace
