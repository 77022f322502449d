#include "DemoMenus.h"

#include "Application.h"
#include "MenuFactories.h"
#include "MenuItems.h"
#include "StandardCommands.h"
#include "StartupValues.h"

using namespace MenuDemo;

TAMainMenu* MainMenu = nullptr;
TAPopupMenu* FileMenu = nullptr;
TAPopupMenu* HelpMenu = nullptr;
TAPopupMenu* OptionMenu = nullptr;
HBITMAP CrossBitmap = nullptr;
HBITMAP CircleBitmap = nullptr;
bool OptionMenuHidden = true;

namespace {
constexpr int ClientAreaWidth = 360;
constexpr int ClientAreaHeight = 260;
// MessageBeep's "simple beep": all 32 bits set.
constexpr UINT SimpleBeep = 0xFFFFFFFF;
}  // namespace

void OnMainCreate(MessageRecord& message) {
  (void)message;
  BuildMenus(MainWindow->Handle);
  // Width first, then height: only that order gives exactly 360 by 260.
  MainWindow->SetClientWidth(ClientAreaWidth);
  MainWindow->SetClientHeight(ClientAreaHeight);
  MainWindow->CenterOnScreen();
}

void BuildMenus(HWND window) {
  CrossBitmap = LoadBitmapA(ModuleInstance(), "B1");
  CircleBitmap = LoadBitmapA(ModuleInstance(), "B2");

  // The first menu object hooks the window.
  MainMenu = NewMainMenu(window);

  FileMenu = NewPopupMenu(window, FileMenuId);
  FileMenu->AddItem("E&xit", ExitCommand);
  FileMenu->InsertInto(*MainMenu, AppendToMenu, "&File");

  MainMenu->AddItem("&Test!", TestCommand);

  HelpMenu = NewPopupMenu(window, HelpMenuId);
  HelpMenu->AddItem("&About..", AboutCommand);
  HelpMenu->InsertInto(*MainMenu, AppendToMenu, "&Help");

  MainMenu->AssignToWindow();

  OptionMenu = NewPopupMenu(window, OptionMenuId);
  OptionMenu->AddItem("Option&1", Option1Command);
  OptionMenu->AddItem("Option&2", Option2Command);
  OptionMenu->AddSeparator(FirstSeparatorId);
  OptionMenu->AddRadioItem("&Alpha", AlphaCommand);
  OptionMenu->AddRadioItem("&Beta", BetaCommand);
  OptionMenu->AddRadioItem("&Gamma", GammaCommand);
  OptionMenu->AddSeparator(SecondSeparatorId);
  OptionMenu->AddBitmapItem(CrossBitmap, CrossBitmapCommand);
  OptionMenu->AddBitmapItem(CircleBitmap, CircleBitmapCommand);
  // Built but not inserted: the first Test! inserts it.
  OptionMenuHidden = true;
}

void ToggleOptionMenu(HWND window) {
  (void)window;
  if (OptionMenuHidden) {
    OptionMenu->InsertInto(*MainMenu, HelpMenuId, "&Option");
  } else {
    OptionMenu->RemoveFromHost();
  }
  // Flips even when the menu call failed; the two fall back into step.
  OptionMenuHidden = !OptionMenuHidden;
}

void OnMainCommand(MessageRecord& message) {
  // A menu selection has both zero: an accelerator carries 1 in the high
  // half, a control its handle in LParam. Both are tested on their own; a
  // sum of the two could wrap to zero for a crafted LParam.
  const bool menuSelection = HIWORD(message.WParam) == 0 && message.LParam == 0;
  if (menuSelection) {
    switch (const UINT id = LOWORD(message.WParam)) {
      case Option1Command:
      case Option2Command:
        OptionMenu->SetChecked(id, !OptionMenu->IsChecked(id));
        break;
      case AlphaCommand:
      case BetaCommand:
      case GammaCommand:
        OptionMenu->CheckRadio(AlphaCommand, GammaCommand, id);
        break;
      case CrossBitmapCommand:
      case CircleBitmapCommand:
        MessageBeep(SimpleBeep);
        break;
      default:
        break;
    }
  }
  message.Msg = WindowToMsgField(MainWindow->Handle);
  // Last: for Exit the window and every menu object are gone afterwards.
  HandleStandardCommand(message, ToggleOptionMenu);
}
