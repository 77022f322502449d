// A program's own global names and headers that the layer also has, beside
// every header of the layer: they compile, link and stay apart from the
// layer's, which live in namespace MenuDemo under include/MenuDemo/.
#include <Background.h>
#include <MessageLoop.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <type_traits>

#include <MenuDemo/Background.h>
#include <MenuDemo/CreateParams.h>
#include <MenuDemo/DpiScaling.h>
#include <MenuDemo/MenuFactories.h>
#include <MenuDemo/MenuItems.h>
#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/MessageRecord.h>
#include <MenuDemo/ModuleName.h>
#include <MenuDemo/ObjectWndProc.h>
#include <MenuDemo/StandardCommands.h>
#include <MenuDemo/StartupValues.h>
#include <MenuDemo/SubclassWndProc.h>
#include <MenuDemo/TAMainMenu.h>
#include <MenuDemo/TAPIWindow.h>
#include <MenuDemo/TAPIWindow2.h>
#include <MenuDemo/TAPIWindow3.h>
#include <MenuDemo/TAPopupMenu.h>
#include <MenuDemo/TIntegerList.h>
#include <MenuDemo/TMenuBase.h>
#include <MenuDemo/TMessageDispatcher.h>
#include <MenuDemo/TObject.h>
#include <MenuDemo/TSDIMainWindow.h>
#include <MenuDemo/TSubClass.h>
#include <MenuDemo/TText.h>
#include <MenuDemo/TWindowIndex.h>
#include <MenuDemo/WindowGeometry.h>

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

// The user's folder of headers is searched before the layer's, and both
// of each name arrive: the user's by its bare name, the layer's by its own.
static_assert(UserBackgroundHeader == 1 && UserMessageLoopHeader == 2, "the user's headers");
static_assert(std::is_function_v<decltype(MenuDemo::PaintBackground)> &&
                  std::is_function_v<decltype(MenuDemo::RunMessageLoop)>,
              "the layer's headers");
static_assert(sizeof(::MessageRecord) != sizeof(MenuDemo::MessageRecord),
              "the user's MessageRecord is a type of its own");

TEST(UserNamesTest, AProgramsOwnGlobalsWithTheLayersNamesStayApartFromTheLayer) {
  EXPECT_EQ(7, ::Dispatcher);
  EXPECT_EQ(nullptr, MenuDemo::Dispatcher);  // no subclass object in this program
  EXPECT_STREQ("the user's", ::ObjectProperty);
  EXPECT_STREQ("OBJECT", MenuDemo::ObjectProperty);
  EXPECT_EQ(-5, ::TIntegerList().Count());
  EXPECT_EQ(0, MenuDemo::TIntegerList(0, 0).Count());

  // A null window: the user's answers true, the layer's SetWindowPos fails.
  EXPECT_TRUE(::CenterWindow(nullptr));
  EXPECT_FALSE(MenuDemo::CenterWindow(nullptr));
  // Not hooked, so the layer's procedure answers 0 without calling anything.
  EXPECT_EQ(WM_APP + 1, ::SubclassWndProc(nullptr, WM_APP, 0, 0));
  EXPECT_EQ(0, MenuDemo::SubclassWndProc(nullptr, WM_APP, 0, 0));
}

}  // namespace
