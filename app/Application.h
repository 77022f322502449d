// The application's main window and its life from start to exit. The app
// module sits on top: it uses menus, APIWindow, UtilClass and UtilFunc.
#pragma once

#include <MenuDemo/MessageRecord.h>
#include <MenuDemo/TLoopFilters.h>
#include <MenuDemo/TSDIMainWindow.h>

// The one main window object. Set once before the window exists; the
// window's WM_DESTROY destroys the object, and nothing reads this after.
extern MenuDemo::TSDIMainWindow* MainWindow;

// What the message loop offers each message first: the main window's keys
// (DemoKeys), set by OpenMainWindow. Owns nothing.
extern MenuDemo::TLoopFilters DemoLoop;

// OnDestroy of the main window: deletes the scaled pictures and the keys, and ends the
// message loop with code 0.
void OnMainDestroy(MenuDemo::MessageRecord& message);

// Start-up up to a visible main window: the base name, the window object,
// its three slots, its handlers and commands, CreateAndShow, and its keys
// for the loop. False when no window came to exist.
bool OpenMainWindow();

// The process exit code when the main window could not be created.
constexpr int NoMainWindowExitCode = 1;
// The process exit code when an allocation failed, at start-up or later;
// a line on the debug output and the standard error says so.
constexpr int OutOfMemoryExitCode = 2;
