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
  TSDIMainWindow* window;
  {
    // The object keeps a copy of the name.
    const TText baseName = ModuleBaseName();
    window = new TSDIMainWindow(nullptr, {baseName.c_str(), baseName.Length()});
  }
  MainWindow = window;
  // All before the window exists: its first WM_CREATE finds OnMainCreate.
  window->OnCreate = OnMainCreate;
  window->OnDestroy = OnMainDestroy;
  window->OnCommand = OnMainCommand;
  window->AddHandler(WM_DPICHANGED, OnMainDpiChanged);
  window->AddHandler(WM_INITMENU, OnMainMenuActivation);
  window->AddHandler(WM_INITMENUPOPUP, OnMainMenuOpening);
  AddDemoKeys();
  if (!window->CreateAndShow()) {
    ReleaseDemoKeys();
    return false;
  }
  DemoLoop.SetKeys(window->Handle, DemoKeys);
  return true;
}
