// Key tables and the keyed message loop: real accelerator tables, real key
// messages through the loop to a real window, and a real modeless dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <MenuDemo/KeyText.h>
#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/TKeyTable.h>
#include <MenuDemo/TLoopFilters.h>

#include "DebugOutput.h"
#include "ImportSlot.h"
#include "TestWindows.h"

using namespace MenuDemo;

namespace {

// DestroyAcceleratorTable as this executable calls it, counted per handle.
const ImportPatch* destroyPatch = nullptr;
std::vector<HACCEL> destroyed;

BOOL WINAPI CountingDestroy(HACCEL table) {
  destroyed.push_back(table);
  return destroyPatch->Real<decltype(&CountingDestroy)>()(table);
}

int DestroyedTimes(HACCEL table) {
  int times = 0;
  for (HACCEL each : destroyed) times += each == table;
  return times;
}

// The entries of a live accelerator table, read back from the platform.
std::vector<ACCEL> EntriesOf(HACCEL table) {
  const int count = CopyAcceleratorTableA(table, nullptr, 0);
  std::vector<ACCEL> entries(count > 0 ? count : 0);
  if (count > 0) CopyAcceleratorTableA(table, entries.data(), count);
  return entries;
}

TEST(KeyTableTest, EachHandleIsDestroyedOnceAndTheLastHoldsEveryKey) {
  ImportPatch patch("user32.dll", "DestroyAcceleratorTable",
                    reinterpret_cast<void*>(&CountingDestroy));
  destroyPatch = &patch;
  ASSERT_TRUE(patch.Installed());
  destroyed.clear();
  std::vector<HACCEL> handles;
  HACCEL last = nullptr;
  {
    TKeyTable keys;
    EXPECT_EQ(nullptr, keys.Handle());
    ASSERT_TRUE(keys.Add('S', FCONTROL, 101));
    handles.push_back(keys.Handle());
    ASSERT_TRUE(keys.Add(VK_F5, 0, 102));
    handles.push_back(keys.Handle());
    ASSERT_TRUE(keys.Add('S', FCONTROL | FSHIFT, 103));
    handles.push_back(keys.Handle());
    last = keys.Handle();
    const std::vector<ACCEL> entries = EntriesOf(last);
    ASSERT_EQ(3u, entries.size());
    const ACCEL expected[] = {{FVIRTKEY | FCONTROL, 'S', 101},
                              {FVIRTKEY, VK_F5, 102},
                              {FVIRTKEY | FCONTROL | FSHIFT, 'S', 103}};
    for (int index = 0; index < 3; ++index) {
      SCOPED_TRACE("entry " + std::to_string(index));
      EXPECT_EQ(expected[index].fVirt & ~0x80, entries[index].fVirt & ~0x80);
      EXPECT_EQ(expected[index].key, entries[index].key);
      EXPECT_EQ(expected[index].cmd, entries[index].cmd);
    }
    EXPECT_EQ(2u, destroyed.size()) << "each replaced table is destroyed as it is replaced";
  }
  for (HACCEL handle : handles) EXPECT_EQ(1, DestroyedTimes(handle));
  EXPECT_EQ(handles.size(), destroyed.size());
  EXPECT_EQ(0, CopyAcceleratorTableA(last, nullptr, 0)) << "the last table outlived its object";
  destroyPatch = nullptr;
}

TEST(KeyTableTest, RefusesWhatCannotBeAKeyAndSaysWhich) {
  const struct {
    const char* name;
    UINT key;
    UINT modifiers;
    DWORD error;
    const char* says;
  } rows[] = {
      {"no key", 0, FCONTROL, ERROR_INVALID_PARAMETER, "no key"},
      {"beyond the virtual keys", 0x100 + 'S', 0, ERROR_INVALID_PARAMETER, "no key"},
      {"Ctrl alone", VK_CONTROL, FCONTROL, ERROR_INVALID_PARAMETER, "modifier alone"},
      {"Shift alone", VK_SHIFT, 0, ERROR_INVALID_PARAMETER, "modifier alone"},
      {"Alt alone", VK_MENU, FALT, ERROR_INVALID_PARAMETER, "modifier alone"},
      {"left Ctrl alone", VK_LCONTROL, 0, ERROR_INVALID_PARAMETER, "modifier alone"},
      {"the Windows key alone", VK_LWIN, 0, ERROR_INVALID_PARAMETER, "modifier alone"},
      {"a modifier that is not one", 'T', FNOINVERT, ERROR_INVALID_PARAMETER, "modifiers"},
      {"the same keys twice", 'S', FCONTROL, ERROR_ALREADY_EXISTS, "already"},
  };
  TKeyTable keys;
  ASSERT_TRUE(keys.Add('S', FCONTROL, 101));
  const HACCEL before = keys.Handle();
  DebugOutput output;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    output.Take();
    SetLastError(0);
    EXPECT_FALSE(keys.Add(row.key, row.modifiers, 200));
    EXPECT_EQ(row.error, GetLastError());
    const std::vector<std::string> lines = output.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find(row.says)) << lines[0];
    EXPECT_EQ(before, keys.Handle());
    EXPECT_EQ(1, keys.Count());
    EXPECT_EQ(1u, EntriesOf(keys.Handle()).size());
  }
  // Other modifiers make other keys.
  EXPECT_TRUE(keys.Add('S', FCONTROL | FALT, 102));
  EXPECT_TRUE(keys.Add('S', 0, 103));
}

// The commands that reach a window, as (command, notification code).
struct Command {
  WORD id;
  WORD code;
  bool operator==(const Command& other) const { return id == other.id && code == other.code; }
};
std::vector<Command> commands;
std::vector<WPARAM> characters;

LRESULT CALLBACK CommandProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) commands.push_back({LOWORD(wParam), HIWORD(wParam)});
  if (message == WM_CHAR) characters.push_back(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

// Sets the thread's own key state for the modifiers, which is what the
// platform reads when it matches a key message with a table.
void HoldModifiers(UINT modifiers) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_CONTROL] = (modifiers & FCONTROL) ? 0x80 : 0;
  state[VK_SHIFT] = (modifiers & FSHIFT) ? 0x80 : 0;
  state[VK_MENU] = (modifiers & FALT) ? 0x80 : 0;
  SetKeyboardState(state);
}

// A key pressed while the modifiers are held, posted as the platform posts
// it (WM_SYSKEYDOWN with the context bit while Alt is down).
void PostKey(HWND window, UINT key, UINT modifiers) {
  const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
  LPARAM lParam = 1 | (static_cast<LPARAM>(scan) << 16);
  if (modifiers & FALT) lParam |= 1 << 29;
  PostMessageA(window, (modifiers & FALT) ? WM_SYSKEYDOWN : WM_KEYDOWN, key, lParam);
}

TEST(KeyTableTest, KeysThroughTheLoopSendTheirCommandFromAKey) {
  HWND window = CreatePlainWindow(CommandProc, "keys");
  ASSERT_NE(nullptr, window);
  HWND child = CreateWindowExA(0, "STATIC", "inside", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, window,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, child);
  HWND other = CreatePlainWindow(CommandProc, "other");
  ASSERT_NE(nullptr, other);
  TKeyTable keys;
  ASSERT_TRUE(keys.Add('S', FCONTROL, 101));
  ASSERT_TRUE(keys.Add('S', FCONTROL | FSHIFT, 102));
  ASSERT_TRUE(keys.Add(VK_F5, 0, 103));
  ASSERT_TRUE(keys.Add('X', FALT, 104));
  TLoopFilters filters;
  filters.SetKeys(window, &keys);
  const struct {
    const char* name;
    HWND to;
    UINT key;
    UINT modifiers;
    bool keyed;  // the keyed form of the loop
    std::vector<Command> expected;
  } rows[] = {
      {"Ctrl+S", window, 'S', FCONTROL, true, {{101, 1}}},
      {"Ctrl+Shift+S", window, 'S', FCONTROL | FSHIFT, true, {{102, 1}}},
      {"F5", window, VK_F5, 0, true, {{103, 1}}},
      {"Alt+X", window, 'X', FALT, true, {{104, 1}}},
      {"Ctrl+S to a control inside the window", child, 'S', FCONTROL, true, {{101, 1}}},
      {"S without Ctrl", window, 'S', 0, true, {}},
      {"a key the table has not", window, 'Q', FCONTROL, true, {}},
      {"Ctrl+S to a window the keys are not for", other, 'S', FCONTROL, true, {}},
      {"Ctrl+S through the plain loop", window, 'S', FCONTROL, false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    commands.clear();
    HoldModifiers(row.modifiers);
    PostKey(row.to, row.key, row.modifiers);
    PostQuitMessage(6);
    EXPECT_EQ(6, row.keyed ? RunMessageLoopWith(filters) : RunMessageLoop());
    HoldModifiers(0);
    const std::vector<Command> arrived = commands;
    EXPECT_EQ(row.expected.size(), arrived.size());
    for (size_t index = 0; index < arrived.size() && index < row.expected.size(); ++index) {
      EXPECT_EQ(row.expected[index].id, arrived[index].id);
      EXPECT_EQ(row.expected[index].code, arrived[index].code);
    }
  }
  // A key the table took is not also typed: the translation is the table's.
  const struct {
    const char* name;
    UINT modifiers;
    bool keyed;
    std::vector<WPARAM> typed;
  } typing[] = {
      {"Ctrl+S through the plain loop", FCONTROL, false, {0x13}},
      {"Ctrl+S through the keyed loop", FCONTROL, true, {}},
      {"S through the keyed loop", 0, true, {'s'}},
  };
  for (const auto& row : typing) {
    SCOPED_TRACE(row.name);
    characters.clear();
    HoldModifiers(row.modifiers);
    PostKey(window, 'S', row.modifiers);
    PostQuitMessage(0);
    EXPECT_EQ(0, row.keyed ? RunMessageLoopWith(filters) : RunMessageLoop());
    HoldModifiers(0);
    EXPECT_EQ(row.typed, characters);
  }
  // Keys taken away send nothing.
  filters.SetKeys(window, nullptr);
  commands.clear();
  HoldModifiers(FCONTROL);
  PostKey(window, 'S', FCONTROL);
  PostQuitMessage(0);
  EXPECT_EQ(0, RunMessageLoopWith(filters));
  HoldModifiers(0);
  EXPECT_TRUE(commands.empty());
  DestroyWindow(other);
  DestroyWindow(window);
}

// A dialog template in memory: a modeless dialog with two buttons that
// take the focus in turn with Tab, the first the default one.
struct DialogTemplate {
  alignas(4) unsigned char bytes[512];
  size_t at = 0;
  void Word(WORD value) { std::memcpy(bytes + at, &value, 2), at += 2; }
  void Long(DWORD value) { std::memcpy(bytes + at, &value, 4), at += 4; }
  void Align() { at = (at + 3) & ~size_t(3); }
  void Text(const char* text) {
    for (; *text; ++text) Word(static_cast<WORD>(*text));
    Word(0);
  }
  void Item(DWORD style, short id, const char* caption, short y) {
    Align();
    Long(style | WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    Long(0);
    Word(10), Word(y), Word(60), Word(14), Word(static_cast<WORD>(id));
    Word(0xffff), Word(0x0080);  // a button
    Text(caption);
    Word(0);
  }
};

const DLGTEMPLATE* TwoButtons(DialogTemplate& made) {
  made.Long(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME);
  made.Long(0);
  made.Word(2);
  made.Word(0), made.Word(0), made.Word(100), made.Word(60);
  made.Word(0), made.Word(0);  // no menu, the dialog class
  made.Text("modeless");
  made.Word(8);
  made.Text("MS Shell Dlg");
  made.Item(BS_DEFPUSHBUTTON, IDOK, "OK", 5);
  made.Item(BS_PUSHBUTTON, IDCANCEL, "Cancel", 25);
  return reinterpret_cast<const DLGTEMPLATE*>(made.bytes);
}

std::vector<WORD> dialogCommands;

INT_PTR CALLBACK ModelessProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND) dialogCommands.push_back(LOWORD(wParam));
  return message == WM_INITDIALOG;
}

TEST(KeyTableTest, TheKeyedLoopRunsARegisteredModelessDialog) {
  DialogTemplate made;
  HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), TwoButtons(made), nullptr,
                                           ModelessProc, 0);
  ASSERT_NE(nullptr, dialog);
  HWND ok = GetDlgItem(dialog, IDOK);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  ASSERT_NE(nullptr, ok);
  ASSERT_NE(nullptr, cancel);
  HWND window = CreatePlainWindow(CommandProc, "keys beside a dialog");
  ASSERT_NE(nullptr, window);
  TKeyTable keys;
  ASSERT_TRUE(keys.Add(VK_RETURN, 0, 105));
  TLoopFilters filters;
  filters.SetKeys(window, &keys);
  ASSERT_TRUE(filters.AddModeless(dialog));

  // Enter presses the dialog's default button only through the dialog's
  // own keyboard handling: a push button alone takes no Enter. It does not
  // depend on which window has the focus, which the other programs on the
  // screen may take at any time.
  // Where the dialog has the keys too, both could take Enter: the table's
  // command goes first, and the dialog's own handling never sees the key.
  const struct {
    const char* name;
    bool registered;
    bool keyed;
    bool keysForTheDialog;
    std::vector<WORD> pressed;
  } rows[] = {
      {"registered", true, true, false, {IDOK}},
      {"registered, the keys the dialog's", true, true, true, {105}},
      {"through the plain loop", true, false, false, {}},
      {"taken out again", false, true, false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (!row.registered) {
      EXPECT_TRUE(filters.RemoveModeless(dialog));
    }
    filters.SetKeys(row.keysForTheDialog ? dialog : window, &keys);
    commands.clear();
    dialogCommands.clear();
    PostKey(ok, VK_RETURN, 0);
    PostQuitMessage(0);
    EXPECT_EQ(0, row.keyed ? RunMessageLoopWith(filters) : RunMessageLoop());
    EXPECT_EQ(row.pressed, dialogCommands);
    EXPECT_TRUE(commands.empty()) << "a key in the dialog went to the keys' window";
  }
  ASSERT_TRUE(filters.AddModeless(dialog));

  DebugOutput output;
  SetLastError(0);
  EXPECT_FALSE(filters.AddModeless(dialog));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  EXPECT_FALSE(filters.AddModeless(nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  EXPECT_EQ(2u, output.Take().size());
  EXPECT_EQ(1, filters.ModelessCount());

  // A destroyed dialog is passed over and its place taken by the next.
  DestroyWindow(dialog);
  PostKey(window, 'A', 0);
  PostQuitMessage(0);
  EXPECT_EQ(0, RunMessageLoopWith(filters));
  HWND second = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), TwoButtons(made), nullptr,
                                           ModelessProc, 0);
  ASSERT_NE(nullptr, second);
  EXPECT_TRUE(filters.AddModeless(second));
  EXPECT_EQ(1, filters.ModelessCount());
  DestroyWindow(second);
  DestroyWindow(window);
}

// The system's name of a modifier key, read from the platform on its own:
// the names differ between systems ("Ctrl" on one, "Control" on another).
std::string NameOf(UINT key) {
  char name[64] = "";
  const UINT code = MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16;
  GetKeyNameTextA(static_cast<LONG>(code), name, sizeof name);
  return name;
}

TEST(KeyTableTest, ShortcutTextNamesTheKeysAsTheSystemDoes) {
  TKeyTable keys;
  ASSERT_TRUE(keys.Add('S', FCONTROL, 101));
  ASSERT_TRUE(keys.Add('S', FCONTROL | FSHIFT, 102));
  ASSERT_TRUE(keys.Add(VK_F1, 0, 103));
  ASSERT_TRUE(keys.Add(VK_DELETE, FALT | FCONTROL, 104));
  ASSERT_TRUE(keys.Add(VK_LEFT, FSHIFT, 105));
  ASSERT_TRUE(keys.Add('Q', FCONTROL, 101));  // a second key of 101
  const std::string ctrl = NameOf(VK_CONTROL);
  const std::string shift = NameOf(VK_SHIFT);
  const std::string alt = NameOf(VK_MENU);
  ASSERT_FALSE(ctrl.empty() || shift.empty() || alt.empty());
  const struct {
    UINT command;
    std::string expected;
  } rows[] = {
      {101, ctrl + "+S"},
      {102, ctrl + "+" + shift + "+S"},
      {103, "F1"},
      // Without the extended-key bit these would be keys of the numeric pad.
      {104, ctrl + "+" + alt + "+Delete"},
      {105, shift + "+Left"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expected);
    char text[64];
    std::memset(text, 0xcc, sizeof text);
    EXPECT_TRUE(keys.ShortcutText(row.command, text, sizeof text));
    EXPECT_EQ(row.expected, text);
  }
  char text[64];
  std::memset(text, 0xcc, sizeof text);
  EXPECT_FALSE(keys.ShortcutText(999, text, sizeof text));
  EXPECT_STREQ("", text);
  // Too small for the whole text: none of it.
  std::memset(text, 0xcc, sizeof text);
  EXPECT_FALSE(keys.ShortcutText(102, text, 8));
  EXPECT_STREQ("", text);
}

}  // namespace

// The commands from keys that reached each window, as (window, command);
// the controls' notifications are not kept.
std::vector<std::pair<HWND, WORD>> windowCommands;

LRESULT CALLBACK WindowCommandProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && lParam == 0) windowCommands.push_back({window, LOWORD(wParam)});
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND ChildOf(HWND window, const char* className = "STATIC", DWORD style = 0) {
  return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 120, 60, window,
                         nullptr, nullptr, nullptr);
}

// One key through the keyed loop, the modifiers held as it is pressed.
void PressThroughLoop(const TLoopFilters& filters, HWND to, UINT key, UINT modifiers) {
  HoldModifiers(modifiers);
  PostKey(to, key, modifiers);
  PostQuitMessage(0);
  EXPECT_EQ(0, RunMessageLoopWith(filters));
  HoldModifiers(0);
}

TEST(KeyTableTest, EachTopLevelWindowsKeysWorkInItAndItsChildrenWhicheverIsActive) {
  HWND first = CreatePlainWindow(WindowCommandProc, "first");
  HWND second = CreatePlainWindow(WindowCommandProc, "second");
  HWND third = CreatePlainWindow(WindowCommandProc, "third, without keys");
  ASSERT_TRUE(first && second && third);
  HWND firstChild = ChildOf(first);
  HWND firstGrandchild = ChildOf(firstChild);
  HWND secondChild = ChildOf(second);
  ASSERT_TRUE(firstChild && firstGrandchild && secondChild);
  TKeyTable firstKeys, secondKeys;
  ASSERT_TRUE(firstKeys.Add('S', FCONTROL, 101));
  ASSERT_TRUE(secondKeys.Add('S', FCONTROL, 201));
  ASSERT_TRUE(secondKeys.Add(VK_F5, 0, 202));
  TLoopFilters filters;
  ASSERT_TRUE(filters.AddKeys(first, &firstKeys));
  ASSERT_TRUE(filters.AddKeys(second, &secondKeys));
  EXPECT_EQ(2, filters.KeyWindowCount());
  // Whichever window is active changes nothing.
  SetActiveWindow(second);
  const struct {
    const char* name;
    HWND to;
    UINT key;
    UINT modifiers;
    std::vector<std::pair<HWND, WORD>> expected;
  } rows[] = {
      {"Ctrl+S in the first", first, 'S', FCONTROL, {{first, 101}}},
      {"Ctrl+S in the first's child", firstChild, 'S', FCONTROL, {{first, 101}}},
      {"Ctrl+S two levels down in the first", firstGrandchild, 'S', FCONTROL, {{first, 101}}},
      {"Ctrl+S in the second", second, 'S', FCONTROL, {{second, 201}}},
      {"Ctrl+S in the second's child", secondChild, 'S', FCONTROL, {{second, 201}}},
      {"F5, the second's key, in the first", firstChild, VK_F5, 0, {}},
      {"F5 in the second", secondChild, VK_F5, 0, {{second, 202}}},
      {"Ctrl+S in a window without keys", third, 'S', FCONTROL, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    windowCommands.clear();
    PressThroughLoop(filters, row.to, row.key, row.modifiers);
    EXPECT_EQ(row.expected, windowCommands);
  }
  // Taken away, the first's keys send nothing; the second's stay.
  EXPECT_TRUE(filters.RemoveKeys(first));
  EXPECT_FALSE(filters.RemoveKeys(first));
  windowCommands.clear();
  PressThroughLoop(filters, firstChild, 'S', FCONTROL);
  PressThroughLoop(filters, secondChild, 'S', FCONTROL);
  EXPECT_EQ((std::vector<std::pair<HWND, WORD>>{{second, 201}}), windowCommands);
  // What cannot have keys is refused, nothing changed.
  const struct {
    const char* name;
    HWND window;
    const TKeyTable* keys;
    DWORD error;
  } refused[] = {
      {"no table", third, nullptr, ERROR_INVALID_PARAMETER},
      {"not a window", reinterpret_cast<HWND>(0x7ff0), &firstKeys, ERROR_INVALID_WINDOW_HANDLE},
      {"a child window", secondChild, &firstKeys, ERROR_INVALID_PARAMETER},
      {"a window with keys", second, &firstKeys, ERROR_ALREADY_EXISTS},
  };
  DebugOutput output;
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    output.Take();
    SetLastError(0);
    EXPECT_FALSE(filters.AddKeys(row.window, row.keys));
    EXPECT_EQ(row.error, GetLastError());
    EXPECT_EQ(1u, output.Take().size());
    EXPECT_EQ(1, filters.KeyWindowCount());
  }
  DestroyWindow(third);
  DestroyWindow(second);
  DestroyWindow(first);
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(the clipboard cannot be opened)";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* locked = static_cast<const char*>(GlobalLock(data))) {
      text = locked;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void EmptyTheClipboard() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

TEST(KeyTableTest, AFocusedEditKeepsTheKeysItEditsWithAndAWindowWideKeyRunsItsCommand) {
  HWND window = CreatePlainWindow(WindowCommandProc, "edits");
  ASSERT_NE(nullptr, window);
  HWND edit = ChildOf(window, "EDIT", ES_AUTOHSCROLL);
  HWND combo = ChildOf(window, "COMBOBOX", CBS_DROPDOWN);
  HWND plain = ChildOf(window, "BUTTON");
  ASSERT_TRUE(edit && combo && plain);
  COMBOBOXINFO comboInfo{};
  comboInfo.cbSize = sizeof comboInfo;
  ASSERT_TRUE(GetComboBoxInfo(combo, &comboInfo));
  ASSERT_NE(nullptr, comboInfo.hwndItem);
  const HMODULE richEditLibrary = LoadLibraryA("riched20.dll");
  ASSERT_NE(nullptr, richEditLibrary);
  HWND richEdit = ChildOf(window, "RichEdit20A");
  ASSERT_NE(nullptr, richEdit);
  enum : WORD { Copy = 101, Delete, Save, SelectAll, Left };
  TKeyTable keys;
  ASSERT_TRUE(keys.Add('C', FCONTROL, Copy));
  ASSERT_TRUE(keys.Add(VK_DELETE, 0, Delete));
  ASSERT_TRUE(keys.Add('S', FCONTROL, Save));
  ASSERT_TRUE(keys.Add('A', FCONTROL | TKeyTable::WindowWide, SelectAll));
  ASSERT_TRUE(keys.Add(VK_LEFT, FCONTROL | FSHIFT, Left));
  TLoopFilters filters;
  ASSERT_TRUE(filters.AddKeys(window, &keys));
  const struct {
    const char* name;
    HWND control;
    UINT key;
    UINT modifiers;
    std::vector<std::pair<HWND, WORD>> commands;
    const char* clipboard;  // after the key
    const char* text;       // the control's, after the key
  } rows[] = {
      {"Ctrl+C in an EDIT", edit, 'C', FCONTROL, {}, "hello", "hello world"},
      {"Ctrl+C in a combo box's edit",
       comboInfo.hwndItem,
       'C',
       FCONTROL,
       {},
       "hello",
       "hello world"},
      {"Ctrl+C in a rich edit", richEdit, 'C', FCONTROL, {}, "hello", "hello world"},
      {"Del in an EDIT", edit, VK_DELETE, 0, {}, "", " world"},
      {"Ctrl+Shift+Left in an EDIT", edit, VK_LEFT, FCONTROL | FSHIFT, {}, "", "hello world"},
      {"Ctrl+S, no key of an edit, in an EDIT",
       edit,
       'S',
       FCONTROL,
       {{window, Save}},
       "",
       "hello world"},
      {"Ctrl+A, the window's wherever the focus is",
       edit,
       'A',
       FCONTROL,
       {{window, SelectAll}},
       "",
       "hello world"},
      {"Ctrl+C in a button", plain, 'C', FCONTROL, {{window, Copy}}, "", nullptr},
      {"Del in a button", plain, VK_DELETE, 0, {{window, Delete}}, "", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.text) {
      SetWindowTextA(row.control, "hello world");
      SendMessageA(row.control, EM_SETSEL, 0, 5);
    }
    SetFocus(row.control);
    ASSERT_EQ(row.control, GetFocus());
    EmptyTheClipboard();
    windowCommands.clear();
    PressThroughLoop(filters, row.control, row.key, row.modifiers);
    EXPECT_EQ(row.commands, windowCommands);
    EXPECT_EQ(row.clipboard, ClipboardText());
    if (row.text) {
      char text[64] = "";
      GetWindowTextA(row.control, text, sizeof text);
      EXPECT_STREQ(row.text, text);
    }
  }
  DestroyWindow(window);
  FreeLibrary(richEditLibrary);
}

namespace {

TEST(KeyTableTest, KeyNamesOfTheTextFormReadBackAsTheyAreWritten) {
  const struct {
    const char* written;
    UINT key;
    UINT modifiers;
  } rows[] = {
      {"Ctrl+S", 'S', FCONTROL},
      {"Ctrl+Shift+Alt+7", '7', FCONTROL | FSHIFT | FALT},
      {"F1", VK_F1, 0},
      {"Shift+F24", VK_F24, FSHIFT},
      {"Alt+Del", VK_DELETE, FALT},
      {"Backspace", VK_BACK, 0},
      {"Ctrl+PgDn", VK_NEXT, FCONTROL},
      {"Num0", VK_NUMPAD0, 0},
      {"NumPlus", VK_ADD, 0},
      {"Ctrl+Comma", VK_OEM_COMMA, FCONTROL},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.written);
    char text[MostKeyNameText];
    ASSERT_TRUE(WriteKeyName(row.key, row.modifiers, text, sizeof text));
    EXPECT_STREQ(row.written, text);
    UINT key = 0, modifiers = 0;
    ASSERT_TRUE(ReadKeyName(text, std::strlen(text), key, modifiers));
    EXPECT_EQ(row.key, key);
    EXPECT_EQ(row.modifiers, modifiers);
  }
  // Read in either case, with spaces; what names no key is refused.
  UINT key = 0, modifiers = 0;
  const std::string loose = " shift + ctrl + f10 ";
  ASSERT_TRUE(ReadKeyName(loose.c_str(), loose.size(), key, modifiers));
  EXPECT_EQ(VK_F10, key);
  EXPECT_EQ(static_cast<UINT>(FCONTROL | FSHIFT), modifiers);
  for (const char* text :
       {"", "Ctrl", "Ctrl+", "+S", "F0", "F25", "Ctrl+SS", "Win+S", "Alt+Alt+S", "Num10", "é"}) {
    SCOPED_TRACE(text);
    key = modifiers = 77;
    EXPECT_FALSE(ReadKeyName(text, std::strlen(text), key, modifiers));
    EXPECT_EQ(77u, key);
  }
  char small[4];
  EXPECT_FALSE(WriteKeyName('S', FCONTROL, small, sizeof small));
  EXPECT_STREQ("", small);
  EXPECT_FALSE(WriteKeyName(VK_LWIN, 0, small, sizeof small));
}

}  // namespace
