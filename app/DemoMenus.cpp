#include "DemoMenus.h"

#include <cstdint>

#include <MenuDemo/DpiScaling.h>
#include <MenuDemo/MenuFactories.h>
#include <MenuDemo/MenuItems.h>
#include <MenuDemo/StandardCommands.h>
#include <MenuDemo/StartupValues.h>

#include "Application.h"

using namespace MenuDemo;

TAMainMenu* MainMenu = nullptr;
TAPopupMenu* FileMenu = nullptr;
TAPopupMenu* HelpMenu = nullptr;
TAPopupMenu* OptionMenu = nullptr;
TAPopupMenu* ContextMenu = nullptr;
TKeyTable* DemoKeys = nullptr;
HBITMAP CrossBitmap = nullptr;
HBITMAP CircleBitmap = nullptr;
HBITMAP CrossPicture = nullptr;
HBITMAP CirclePicture = nullptr;
bool OptionMenuHidden = true;
bool MenusBuilt = false;
UINT LayoutDpi = DefaultDpi;

namespace {
// In units of 96 DPI.
constexpr int ClientAreaWidth = 360;
constexpr int ClientAreaHeight = 260;
// MessageBeep's "simple beep": all 32 bits set.
constexpr UINT SimpleBeep = 0xFFFFFFFF;

// The resource bitmap itself at 96 DPI, else a copy scaled from it. When no
// copy can be made the resource bitmap stands in: the picture at its
// resource size rather than none.
HBITMAP PictureFor(HBITMAP resource, UINT dpi) {
  if (!resource || dpi == DefaultDpi) return resource;
  BITMAP size;
  if (!GetObjectA(resource, sizeof size, &size)) return resource;
  const HANDLE scaled = CopyImage(resource, IMAGE_BITMAP, ScaleToDpi(size.bmWidth, dpi),
                                  ScaleToDpi(size.bmHeight, dpi), 0);
  return scaled ? static_cast<HBITMAP>(scaled) : resource;
}

// Scaled copies are deleted once no item shows them; resource bitmaps never.
// Out of line: the DPI change and the window's end share it.
[[gnu::noinline]] void ReleasePicture(HBITMAP picture, HBITMAP resource) {
  if (picture && picture != resource) DeleteObject(picture);
}

// Points the item at the picture for dpi. Until the item has taken the new
// picture the old one stays in use, so a refused change drops the new one.
void ShowPictureFor(HBITMAP& shown, HBITMAP resource, UINT id, UINT dpi) {
  const HBITMAP wanted = PictureFor(resource, dpi);
  if (wanted == shown) return;
  if (!OptionMenu->SetBitmap(id, wanted)) {
    ReleasePicture(wanted, resource);
    return;
  }
  // The context menu's copy of the item, while it has one, shows the
  // same picture before the old one goes.
  if (ContextMenu) ContextMenu->SetBitmap(id, wanted);
  ReleasePicture(shown, resource);
  shown = wanted;
}

// The client area for dpi, the window's place kept. Width first, then
// height: only that order gives exactly the size asked.
void SetClientSizeFor(UINT dpi) {
  TSDIMainWindow& window = *MainWindow;
  window.SetClientWidth(ScaleToDpi(ClientAreaWidth, dpi));
  window.SetClientHeight(ScaleToDpi(ClientAreaHeight, dpi));
}

// Whether the notification can be the system's own: the window's DPI in
// both halves, and not sent from another thread or process, whose pointer
// would name memory of its own. A posted one passes as well; it is made
// harmless by the copy and the checks of the rectangle.
bool MaybeFromTheSystem(const MessageRecord& message, UINT dpi) {
  return LOWORD(message.WParam) == dpi && HIWORD(message.WParam) == dpi &&
         InSendMessageEx(nullptr) == ISMEX_NOSEND;
}

// Copies the rectangle at the address without following the pointer: the
// copy fails, and nothing faults, where nothing readable is.
bool CopyRect(LPARAM address, RECT& rect) {
  SIZE_T copied = 0;
  return ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<LPCVOID>(address), &rect,
                           sizeof rect, &copied) != 0 &&
         copied == sizeof rect;
}

// One axis of a rectangle the system could suggest for a window, axis 0
// across and 1 down: a size that a window can take, and a place on the
// screens. In 64 bits: crafted edges would overflow a difference of 32-bit
// ones.
bool IsSaneSpan(LONG low, LONG high, int axis) {
  static_assert(SM_CYMINTRACK == SM_CXMINTRACK + 1 && SM_CYMAXTRACK == SM_CXMAXTRACK + 1 &&
                    SM_YVIRTUALSCREEN == SM_XVIRTUALSCREEN + 1 &&
                    SM_CYVIRTUALSCREEN == SM_CXVIRTUALSCREEN + 1,
                "each metric down follows its metric across");
  const std::int64_t size = std::int64_t{high} - low;
  const int screensLow = GetSystemMetrics(SM_XVIRTUALSCREEN + axis);
  return size >= GetSystemMetrics(SM_CXMINTRACK + axis) &&
         size <= GetSystemMetrics(SM_CXMAXTRACK + axis) && high > screensLow &&
         low < screensLow + GetSystemMetrics(SM_CXVIRTUALSCREEN + axis);
}

bool IsSaneWindowRect(const RECT& rect) {
  return IsSaneSpan(rect.left, rect.right, 0) && IsSaneSpan(rect.top, rect.bottom, 1);
}

// One copy each of the separator's and the picture's item record, which
// would otherwise be filled in at each of the calls.
[[gnu::noinline]] void AddSeparator(TAPopupMenu& menu, UINT id) {
  menu.AddSeparator(id);
}

[[gnu::noinline]] void AddPicture(TAPopupMenu& menu, HBITMAP picture, UINT id) {
  menu.AddBitmapItem(picture, id);
}

// The Option items, in their order, into a drop-down: the Option
// drop-down's own and the context menu's copy of them.
void AddOptionItems(TAPopupMenu& menu) {
  menu.AddItem("Option&1", Option1Command);
  menu.AddItem("Option&2", Option2Command);
  AddSeparator(menu, FirstSeparatorId);
  menu.AddRadioItem("&Alpha", AlphaCommand);
  menu.AddRadioItem("&Beta", BetaCommand);
  menu.AddRadioItem("&Gamma", GammaCommand);
  AddSeparator(menu, SecondSeparatorId);
  AddPicture(menu, CrossPicture, CrossBitmapCommand);
  AddPicture(menu, CirclePicture, CircleBitmapCommand);
}

// Out of line: File, Help and Option share it.
[[gnu::noinline]] void InsertIntoBar(TAPopupMenu& menu, int before, const char* title) {
  menu.InsertInto(*MainMenu, before, title);
}

// A drop-down of one item at the end of the bar. Out of line: File and
// Help share it.
[[gnu::noinline]] TAPopupMenu* AddBarMenu(HWND window, UINT menuId, const char* title,
                                          const char* caption, UINT id) {
  TAPopupMenu* menu = NewPopupMenu(window, menuId);
  menu->AddItem(caption, id);
  InsertIntoBar(*menu, AppendToMenu, title);
  return menu;
}

// The context menu holds the Option items exactly while the Option
// drop-down is in the bar. Items only: no menu handle is made or
// destroyed, however often Test! runs.
void MatchContextMenu() {
  TAPopupMenu& context = *ContextMenu;
  const HMENU menu = context.Menu;
  if (OptionMenu->HostMenu) {
    if (GetMenuItemCount(menu) > 1) return;
    AddSeparator(context, ContextSeparatorId);
    AddOptionItems(context);
  } else {
    // Everything after Test!: the call fails once nothing follows it.
    while (RemoveMenu(menu, 1, MF_BYPOSITION)) {
    }
  }
}

}  // namespace

// Out of line: the main window's end and a failed start-up share it.
[[gnu::noinline]] void ReleaseDemoKeys() {
  DemoLoop.SetKeys(nullptr, nullptr);
  delete DemoKeys;
  DemoKeys = nullptr;
}

void OnMainMenuOpening(MessageRecord& message) {
  // The copies of the Option items show the marks the Option drop-down's
  // own items hold, which the commands set.
  TAPopupMenu* const context = ContextMenu;
  if (!context || reinterpret_cast<HMENU>(message.WParam) != context->Menu) return;
  TAPopupMenu& option = *OptionMenu;
  // Option1 to Gamma: the marked items, numbered in a row.
  static_assert(Option2Command == Option1Command + 1 && AlphaCommand == Option2Command + 1 &&
                    BetaCommand == AlphaCommand + 1 && GammaCommand == BetaCommand + 1,
                "the five marked items' commands follow one another");
  for (UINT id = Option1Command; id <= GammaCommand; ++id) {
    context->SetChecked(id, option.IsChecked(id));
  }
}

void AddDemoKeys() {
  // One table for the windows of the process; a second main window while
  // the first lives shares it.
  if (DemoKeys) return;
  TKeyTable* const keys = new TKeyTable;
  DemoKeys = keys;
  keys->Add('T', FCONTROL, TestCommand);
  keys->Add(VK_F1, 0, AboutCommand);
}

void OnMainCreate(MessageRecord& message) {
  (void)message;
  // Only the window's own creation builds; a WM_CREATE from anywhere else
  // would pile up menus and pictures.
  TSDIMainWindow& window = *MainWindow;
  if (!BuildMenus(window.Handle)) return;
  window.SetContextMenu(ContextMenu);
  SetClientSizeFor(LayoutDpi);
  window.CenterOnScreen();
}

void OnMainDpiChanged(MessageRecord& message) {
  // The DPI is the window's, whatever the message says: anyone can send
  // this message, with any numbers and any pointer.
  const HWND window = MainWindow->Handle;
  const UINT dpi = WindowDpi(window);
  // Laid out for it already: a repeated notification or a forged one.
  if (dpi == LayoutDpi) return;
  // First: the moves below send messages, and one of these among them must
  // find the work done.
  LayoutDpi = dpi;
  // The system's suggestion keeps the window's place and scales its size.
  RECT suggested;
  if (MaybeFromTheSystem(message, dpi) && CopyRect(message.LParam, suggested) &&
      IsSaneWindowRect(suggested)) {
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetClientSizeFor(dpi);
  }
  ShowPicturesFor(dpi);
}

void ShowPicturesFor(UINT dpi) {
  // The drop-down's own handle, whether it is in the bar or not.
  ShowPictureFor(CrossPicture, CrossBitmap, CrossBitmapCommand, dpi);
  ShowPictureFor(CirclePicture, CircleBitmap, CircleBitmapCommand, dpi);
}

void ReleasePictures() {
  ReleasePicture(CrossPicture, CrossBitmap);
  ReleasePicture(CirclePicture, CircleBitmap);
  CrossPicture = CirclePicture = nullptr;
}

bool BuildMenus(HWND window) {
  if (MenusBuilt) return false;
  MenusBuilt = true;
  const HINSTANCE instance = ModuleInstance();
  const HBITMAP cross = LoadBitmapA(instance, "B1");
  const HBITMAP circle = LoadBitmapA(instance, "B2");
  CrossBitmap = cross;
  CircleBitmap = circle;
  const UINT dpi = WindowDpi(window);
  LayoutDpi = dpi;
  CrossPicture = PictureFor(cross, dpi);
  CirclePicture = PictureFor(circle, dpi);

  // The first menu object hooks the window.
  TAMainMenu* const bar = NewMainMenu(window);
  MainMenu = bar;

  FileMenu = AddBarMenu(window, FileMenuId, "&File", "E&xit", ExitCommand);
  bar->AddItem("&Test!", TestCommand);
  HelpMenu = AddBarMenu(window, HelpMenuId, "&Help", "&About..", AboutCommand);

  bar->AssignToWindow();

  TAPopupMenu* const option = NewPopupMenu(window, OptionMenuId);
  OptionMenu = option;
  AddOptionItems(*option);
  // Built but not inserted: the first Test! inserts it.
  OptionMenuHidden = true;

  TAPopupMenu* const context = NewPopupMenu(window);
  ContextMenu = context;
  context->AddItem("&Test!", TestCommand);
  return true;
}

void ToggleOptionMenu(HWND window) {
  (void)window;
  TAPopupMenu& option = *OptionMenu;
  const bool hidden = OptionMenuHidden;
  if (hidden) {
    InsertIntoBar(option, HelpMenuId, "&Option");
  } else {
    option.RemoveFromHost();
  }
  // Flips even when the menu call failed; the two fall back into step.
  OptionMenuHidden = !hidden;
  MatchContextMenu();
}

// Out of line: every command begins with it too.
[[gnu::noinline]] void OnMainMenuActivation(MessageRecord& message) {
  (void)message;
  if (MainMenu) MainMenu->Reclaim();
}

void OnMainCommand(MessageRecord& message) {
  // The bar first: another process may have taken it off the window, and
  // a command would then change a menu no one sees.
  OnMainMenuActivation(message);
  // A key of the window's table, while the loop translates it, runs as its
  // menu item: the record as a menu sends it. A code 1 from anywhere else
  // keeps meaning nothing.
  const UINT id = LOWORD(message.WParam);
  UINT code = HIWORD(message.WParam);
  const bool noControl = message.LParam == 0;
  if (code == 1 && noControl && DemoKeys && DemoKeys->Translating() && DemoKeys->HasKey(id)) {
    code = 0;
    message.WParam = MAKEWPARAM(id, 0);
  }
  // A menu selection has both zero: an accelerator carries 1 in the high
  // half, a control its handle in LParam. Both are tested on their own; a
  // sum of the two could wrap to zero for a crafted LParam.
  if (code == 0 && noControl) {
    TAPopupMenu* const option = OptionMenu;
    switch (id) {
      case Option1Command:
      case Option2Command:
        option->SetChecked(id, !option->IsChecked(id));
        break;
      case AlphaCommand:
      case BetaCommand:
      case GammaCommand:
        option->CheckRadio(AlphaCommand, GammaCommand, id);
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
