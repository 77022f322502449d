#include "Application.h"

#include <MenuDemo/ModuleName.h>
#include <MenuDemo/TKeyTable.h>

#include "DemoMenus.h"

using namespace MenuDemo;

TSDIMainWindow* MainWindow = nullptr;
TLoopFilters DemoLoop;

void OnMainDestroy(MessageRecord& message) {
  (void)message;
  // The menus go with the window and are never drawn again.
  ReleasePictures();
  // The next main window of this process builds its own.
  MenusBuilt = false;
  ReleaseDemoKeys();
  PostQuitMessage(0);
}

bool OpenMainWindow() {
  const TText baseName = ModuleBaseName();
  MainWindow = new TSDIMainWindow(nullptr, baseName.c_str());
  // All before the window exists: its first WM_CREATE finds OnMainCreate.
  MainWindow->OnCreate = OnMainCreate;
  MainWindow->OnDestroy = OnMainDestroy;
  MainWindow->OnCommand = OnMainCommand;
  MainWindow->AddHandler(WM_DPICHANGED, OnMainDpiChanged);
  MainWindow->AddHandler(WM_INITMENU, OnMainMenuActivation);
  MainWindow->AddHandler(WM_INITMENUPOPUP, OnMainMenuOpening);
  AddDemoKeys();
  if (!MainWindow->CreateAndShow()) {
    ReleaseDemoKeys();
    return false;
  }
  DemoLoop.SetKeys(MainWindow->Handle, DemoKeys);
  return true;
}
