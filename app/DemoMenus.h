// The demo's menus and what their commands do.
#pragma once

#include <windows.h>

#include <MenuDemo/MessageRecord.h>
#include <MenuDemo/TAMainMenu.h>
#include <MenuDemo/TAPopupMenu.h>
#include <MenuDemo/TKeyTable.h>

// Command identifiers of the demo's items and drop-downs.
enum DemoCommand : UINT {
  Option1Command = 203,
  Option2Command = 204,
  AlphaCommand = 205,
  BetaCommand = 206,
  GammaCommand = 207,
  FirstSeparatorId = 208,
  SecondSeparatorId = 209,
  ContextSeparatorId = 210,
  FileMenuId = 300,
  HelpMenuId = 301,
  OptionMenuId = 302,
  CrossBitmapCommand = 1000,
  CircleBitmapCommand = 1001,
};

// Set by BuildMenus and never cleared. The menu objects belong to the
// Dispatcher's cleanup at the main window's WM_DESTROY, never to the app.
extern MenuDemo::TAMainMenu* MainMenu;
extern MenuDemo::TAPopupMenu* FileMenu;
extern MenuDemo::TAPopupMenu* HelpMenu;
extern MenuDemo::TAPopupMenu* OptionMenu;
// The right-click menu of the client area: "&Test!", and while the Option
// drop-down is in the bar a separator and the Option items, their marks
// asked from the Option drop-down each time it opens. In no bar: its object
// destroys its handle at the window's end.
extern MenuDemo::TAPopupMenu* ContextMenu;
// The keys of the main window: Ctrl+T for Test!, F1 for About; the labels
// do not show them. On the heap, not as zeros in the program file: made by
// AddDemoKeys, deleted by ReleaseDemoKeys at the main window's end; null
// before and after.
extern MenuDemo::TKeyTable* DemoKeys;
// Loaded once, never deleted; the picture items only refer to them or to
// copies scaled from them.
extern HBITMAP CrossBitmap;
extern HBITMAP CircleBitmap;
// What the picture items show: the resource bitmap itself at 96 DPI, else
// a scaled copy that the app owns and deletes once no item shows it.
extern HBITMAP CrossPicture;
extern HBITMAP CirclePicture;
// True while the next Test! command is to insert "&Option".
extern bool OptionMenuHidden;
// True from BuildMenus until the main window's end (OnMainDestroy): the
// menus of one window are built once.
extern bool MenusBuilt;
// The DPI that the client area and the pictures were last made for.
extern UINT LayoutDpi;

// WM_INITMENUPOPUP of the main window: the right-click menu opens with the
// Option drop-down's marks on its copies of the Option items.
void OnMainMenuOpening(MenuDemo::MessageRecord& message);
// Makes and fills DemoKeys, unless a main window has them already.
void AddDemoKeys();
// Takes the keys out of the loop (DemoLoop) and deletes them.
void ReleaseDemoKeys();
// OnCreate of the main window: menus, 360 by 260 client area, centred.
// Once per window: a second WM_CREATE changes nothing.
void OnMainCreate(MenuDemo::MessageRecord& message);
// WM_INITMENU of the main window: gives the bar back if it was taken away.
void OnMainMenuActivation(MenuDemo::MessageRecord& message);
// OnCommand of the main window, the bar given back first; a key of DemoKeys
// as the loop translates it acts as its menu item; never sets Result.
void OnMainCommand(MenuDemo::MessageRecord& message);
// WM_DPICHANGED of the main window: when the window's own DPI differs from
// LayoutDpi, lays out for it, in the suggested rectangle if the message may
// be the system's and the rectangle is one a window can have, else at the
// 96-DPI sizes scaled, and shows the pictures for it. Nothing else: the
// message's numbers and pointer are never trusted. Leaves Result at 0,
// the answer that the default procedure then gives.
void OnMainDpiChanged(MenuDemo::MessageRecord& message);
// Builds the menus and the pictures for the window; false, doing nothing,
// when they are built already (MenusBuilt).
bool BuildMenus(HWND window);
// Points the picture items at pictures for dpi, in the bar or out of it.
void ShowPicturesFor(UINT dpi);
// Deletes the scaled pictures, for a window that is going.
void ReleasePictures();
// The Test! action: inserts or removes "&Option", flipping OptionMenuHidden.
void ToggleOptionMenu(HWND window);
