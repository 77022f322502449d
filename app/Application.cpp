#include "Application.h"

#include "DemoMenus.h"
#include "ModuleName.h"

using namespace MenuDemo;

TSDIMainWindow* MainWindow = nullptr;

void OnMainDestroy(MessageRecord& message) {
  (void)message;
  PostQuitMessage(0);
}

bool OpenMainWindow() {
  const TText baseName = ModuleBaseName();
  MainWindow = new TSDIMainWindow(nullptr, baseName.c_str());
  // All three before the window exists: its first WM_CREATE finds OnMainCreate.
  MainWindow->OnCreate = OnMainCreate;
  MainWindow->OnDestroy = OnMainDestroy;
  MainWindow->OnCommand = OnMainCommand;
  return MainWindow->CreateAndShow();
}
