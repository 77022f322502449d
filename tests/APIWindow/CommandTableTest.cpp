// A program's command table as its windows show it: the menu bar and a
// drop-down made from its rows, the keys it adds, each window's commands
// acting on that window's own context with its state, the help of a
// highlighted item, and rows that cannot be, refused with nothing changed.
// Everything is read back from the platform: menus, accelerators, state.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <MenuDemo/LayerIds.h>
#include <MenuDemo/ProgramSettings.h>
#include <MenuDemo/TCommandTable.h>
#include <MenuDemo/TLoopFilters.h>

#include "DebugOutput.h"
#include "MenuReadback.h"
#include "WindowObjectFixture.h"

using namespace MenuDemo;

namespace {

// What the commands of one window act on.
struct Document {
  // Counts the runs of Save's action, so a test can tell a command that ran once from one that was
  // held back, which leaves it 0.
  int saved = 0;
  // Counts the runs of Large. Its row shows the mark while the count is odd: after one run 1 % 2
  // is 1 and the item is marked, after two runs 2 % 2 is 0 and it is not.
  int large = 0;
  // Save's enabled handler returns this, so with the default false Save is greyed and its action
  // does not run.
  bool changed = false;
  bool wrap = false;
};

// Numbered from 300 so that no command gets 0, which in a row means a caption or a separator. The
// values run to 305, which leaves 999 free for the tests as the identifier of a command outside
// the table.
enum : UINT { Save = 300, Close, Cut, Wrap, Large, Small };

constexpr TCommandTable<Document>::Row Rows[] = {
    {0, "&File"},
    {Save, "&Save", 'S', FCONTROL, "Saves it", [](Document& d) { ++d.saved; },
     [](const Document& d) { return d.changed; }},
    {0},
    {Close, "&Close", VK_F4, FCONTROL | FSHIFT, nullptr, [](Document&) {}},
    {0, "&View"},
    // Named for its field, the check test cannot be taken for Enabled.
    {Wrap, "&Wrap", 0, 0, "Wraps lines", [](Document& d) { d.wrap = !d.wrap; }, nullptr,
     TCommandTable<Document>::CheckedIf([](const Document& d) { return d.wrap; })},
    {Large, "&Large", 0, 0, "Large letters", [](Document& d) { ++d.large; }, nullptr,
     [](const Document& d) { return d.large % 2 == 1; }, true},
    {Small, "S&mall", 0, 0, "Small letters", [](Document&) {}, nullptr, nullptr, true},
    {0, "&Edit"},
    {Cut, "Cu&t", 0, 0, "Cuts", [](Document&) {}},
};
// The table names no document: the handlers get theirs as an argument, so this one constant can
// serve several windows at once.
constexpr TCommandTable<Document> Table(Rows);

// Asks the key table for the text of a command's keys, so the expected labels need no spelled-out
// key names. The buffer starts as an empty string, so a command for which nothing is written gives
// "".
std::string KeyName(const TKeyTable& keys, UINT command) {
  char text[64] = "";
  keys.ShortcutText(command, text, sizeof text);
  return text;
}

// An item as a drop-down shows it.
struct Item {
  UINT type;  // MFT_SEPARATOR, MFT_RADIOCHECK or MFT_STRING
  UINT id;    // 0: any (a separator's is the layer's)
  std::string text;
};

// An ASSERT here ends only this helper, not the test that called it. The count is checked first,
// so that the loop reads no position the menu does not have.
void ExpectItems(HMENU menu, const std::vector<Item>& items) {
  ASSERT_EQ(static_cast<int>(items.size()), GetMenuItemCount(menu));
  for (int position = 0; position < static_cast<int>(items.size()); ++position) {
    SCOPED_TRACE(testing::Message() << "item " << position);
    const ItemReadback read = ReadItem(menu, position);
    ASSERT_TRUE(read.ok);
    // MFT_STRING is 0, so a plain item is one with neither of these two bits set. Other type bits
    // are masked off and cannot fail the comparison.
    EXPECT_EQ(items[position].type, read.type & (MFT_SEPARATOR | MFT_RADIOCHECK));
    // A separator's identifier is the layer's.
    EXPECT_EQ(items[position].type == MFT_SEPARATOR, IsLayerId(read.id));
    EXPECT_TRUE(items[position].id == 0 || items[position].id == read.id) << read.id;
    EXPECT_EQ(items[position].text, ItemText(menu, position));
  }
}

TEST_F(WindowObjectTest, TheMenuBarAndADropDownShowTheRowsWithTheirKeys) {
  auto* object = new TAPIWindow2(nullptr, UniqueTitle());
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  TKeyTable keys;
  // The keys go in before the bar is made, since the labels made below are expected to show them
  // after a tab.
  ASSERT_TRUE(Table.AddKeys(keys));
  // A key the program adds beside the table's shows too.
  ASSERT_TRUE(keys.Add(VK_F2, 0, Cut));
  const std::string save = KeyName(keys, Save), close = KeyName(keys, Close);
  // An empty name would make the expected label "&Save" and a tab with nothing after it, and the
  // comparisons below would prove little.
  ASSERT_FALSE(save.empty() || close.empty());

  TAMainMenu* bar = Table.NewMenuBar(window, keys);
  ASSERT_NE(nullptr, bar);
  EXPECT_EQ(bar->Menu, GetMenu(window));
  EXPECT_EQ((std::vector<std::string>{"&File", "&View", "&Edit"}), ItemTexts(GetMenu(window)));
  // Cut's row has no key of its own. Its label still shows F2, so the text must come from the key
  // table passed in and not from the row.
  const std::vector<Item> edit = {{MFT_STRING, Cut, "Cu&t\t" + KeyName(keys, Cut)}};
  const struct {
    const char* name;
    std::vector<Item> items;
  } dropDowns[] = {
      {"File",
       {{MFT_STRING, Save, "&Save\t" + save},
        {MFT_SEPARATOR, 0, ""},
        {MFT_STRING, Close, "&Close\t" + close}}},
      {"View",
       {{MFT_STRING, Wrap, "&Wrap"},
        {MFT_RADIOCHECK, Large, "&Large"},
        {MFT_RADIOCHECK, Small, "S&mall"}}},
      {"Edit", edit},
  };
  // The index is also the position on the bar, so dropDowns has to keep the order of the captions
  // in Rows.
  for (int at = 0; at < 3; ++at) {
    SCOPED_TRACE(dropDowns[at].name);
    const ItemReadback host = ReadItem(GetMenu(window), at);
    ASSERT_NE(nullptr, host.submenu);
    ExpectItems(host.submenu, dropDowns[at].items);
  }

  // A drop-down of one caption's rows, in no menu, for a context menu.
  TAPopupMenu* context = Table.NewDropDown(window, "&Edit", keys);
  ASSERT_NE(nullptr, context);
  EXPECT_EQ(nullptr, context->HostMenu);
  // Position 2 on the bar is "&Edit". The context menu has the same items but must be a menu of
  // its own, not the handle the bar already holds.
  EXPECT_NE(ReadItem(GetMenu(window), 2).submenu, context->Menu);
  ExpectItems(context->Menu, edit);
  EXPECT_TRUE(object->SetContextMenu(context));

  DebugOutput debug;
  EXPECT_EQ(nullptr, Table.NewDropDown(window, "&Help", keys));
  EXPECT_EQ(std::vector<std::string>{"MenuDemo: TCommandTable::NewDropDown refused: no drop-down "
                                     "has that caption\n"},
            debug.Take());
}

// A context menu of chosen rows, from any drop-down, in the order given,
// 0 a separator; chosen rows that are not there make nothing.
TEST_F(WindowObjectTest, AContextMenuOfChosenRowsShowsThemInTheirOrderWithTheirKeys) {
  auto* object = new TAPIWindow2(nullptr, UniqueTitle());
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  TKeyTable keys;
  ASSERT_TRUE(Table.AddKeys(keys));
  const std::string save = KeyName(keys, Save);
  TAPopupMenu* chosen = Table.NewContextMenu(*object, {Cut, 0, Save, Large}, keys);
  ASSERT_NE(nullptr, chosen);
  EXPECT_EQ(nullptr, chosen->HostMenu);
  ExpectItems(chosen->Menu, {{MFT_STRING, Cut, "Cu&t"},
                             {MFT_SEPARATOR, 0, ""},
                             {MFT_STRING, Save, "&Save\t" + save},
                             {MFT_RADIOCHECK, Large, "&Large"}});
  EXPECT_TRUE(object->SetContextMenu(chosen));

  const struct {
    const char* name;
    std::initializer_list<UINT> ids;
    const char* reason;
  } refused[] = {
      {"an identifier no row has", {Cut, 999}, "no row has a chosen identifier"},
      {"nothing", {}, "no command is chosen"},
      {"separators only", {0, 0}, "no command is chosen"},
  };
  DebugOutput debug;
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    SetLastError(0);
    EXPECT_EQ(nullptr, Table.NewContextMenu(window, row.ids, keys));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
    EXPECT_EQ(std::vector<std::string>{std::string("MenuDemo: TCommandTable::NewContextMenu "
                                                   "refused: ") +
                                       row.reason + "\n"},
              debug.Take());
  }
}

// The forms that take the window object make what the HWND forms make, and
// take the window object as a handler gets it.
TEST_F(WindowObjectTest, TheMenusOfAWindowObjectAreThoseOfItsHandle) {
  TKeyTable keys;
  ASSERT_TRUE(Table.AddKeys(keys));
  const HWND byHandle = Show(new TAPIWindow2(nullptr, UniqueTitle("handle")));
  ASSERT_NE(nullptr, byHandle);
  ASSERT_NE(nullptr, Table.NewMenuBar(byHandle, keys));
  TAPopupMenu* handleContext = Table.NewDropDown(byHandle, "&Edit", keys);
  ASSERT_NE(nullptr, handleContext);

  auto* object = new TAPIWindow2(nullptr, UniqueTitle("object"));
  TAPopupMenu* objectContext = nullptr;
  ASSERT_TRUE(object->AddContextHandler(
      WM_APP, [&keys, &objectContext](TAPIWindow& window, MessageRecord&) {
        objectContext = Table.NewDropDown(window, "&Edit", keys);
        return Table.NewMenuBar(window, keys) != nullptr;
      }));
  const HWND byObject = Show(object);
  ASSERT_NE(nullptr, byObject);
  SendMessageA(byObject, WM_APP, 0, 0);
  ASSERT_NE(nullptr, objectContext);
  ASSERT_NE(nullptr, GetMenu(byObject));
  EXPECT_EQ(ItemTexts(GetMenu(byHandle)), ItemTexts(GetMenu(byObject)));
  for (int at = 0; at < 3; ++at) {
    SCOPED_TRACE(at);
    EXPECT_EQ(ItemTexts(ReadItem(GetMenu(byHandle), at).submenu),
              ItemTexts(ReadItem(GetMenu(byObject), at).submenu));
  }
  EXPECT_EQ(ItemTexts(handleContext->Menu), ItemTexts(objectContext->Menu));
  // Each a drop-down of its own window, which takes it as its context menu.
  EXPECT_TRUE(AsTable(BoundObject(byHandle))->SetContextMenu(handleContext));
  EXPECT_TRUE(object->SetContextMenu(objectContext));

  // An object not shown yet has no window to make them for.
  auto* unshown = new TAPIWindow2(nullptr, UniqueTitle("unshown"));
  DebugOutput debug;
  EXPECT_EQ(nullptr, Table.NewMenuBar(*unshown, keys));
  EXPECT_EQ(nullptr, Table.NewDropDown(*unshown, "&Edit", keys));
  EXPECT_EQ(
      (std::vector<std::string>{
          "MenuDemo: TCommandTable::NewMenuBar refused: the window object has no window yet\n",
          "MenuDemo: TCommandTable::NewDropDown refused: the window object has no window "
          "yet\n"}),
      debug.Take());
  delete unshown;  // never bound: still the program's
}

TEST_F(WindowObjectTest, TheTablesKeysAreAddedAsTheRowsSayThem) {
  TKeyTable keys;
  // A key from outside the table is added first, to show that AddKeys appends to what is there: it
  // is still the first entry read back.
  ASSERT_TRUE(keys.Add(VK_F1, 0, 999));
  ASSERT_TRUE(Table.AddKeys(keys));
  // Eight slots for three expected entries: the copy returns how many it wrote, so an entry too
  // many would show as 4 and not be cut off.
  ACCEL read[8] = {};
  ASSERT_EQ(3, CopyAcceleratorTableA(keys.Handle(), read, 8));
  const struct {
    WORD key;
    BYTE modifiers;
    WORD command;
  } expected[] = {{VK_F1, 0, 999}, {'S', FCONTROL, Save}, {VK_F4, FCONTROL | FSHIFT, Close}};
  for (int at = 0; at < 3; ++at) {
    SCOPED_TRACE(at);
    EXPECT_EQ(expected[at].key, read[at].key);
    // FVIRTKEY has to be set, because without it Windows takes the key field as a character code
    // and VK_F4 would not mean the F4 key.
    EXPECT_EQ(FVIRTKEY | expected[at].modifiers, read[at].fVirt & (FVIRTKEY | FCONTROL | FSHIFT));
    EXPECT_EQ(expected[at].command, read[at].cmd);
  }
}

// The state bits a state handler speaks for, of the item as the drop-down
// shows it.
UINT Marks(HMENU menu, UINT id) {
  // The other state bits, such as the highlight, are dropped, so a result of 0 means enabled and
  // unchecked.
  return StateOf(menu, id) & (MFS_DISABLED | MFS_CHECKED);
}

TEST_F(WindowObjectTest, EachWindowsCommandsActOnItsOwnContextAndShowItsState) {
  Document documents[2];
  HWND windows[2];
  TKeyTable keys;
  for (int at = 0; at < 2; ++at) {
    auto* object = new TAPIWindow2(nullptr, UniqueTitle());
    // Both windows take their commands from the same table, each with its own Document. The
    // commands must refer to that object and not to a copy: documents[1].changed is set only after
    // this call, and its Save is expected to run.
    ASSERT_TRUE(Table.AddCommands(*object, documents[at]));
    windows[at] = Show(object);
    ASSERT_NE(nullptr, windows[at]);
    ASSERT_NE(nullptr, Table.NewMenuBar(windows[at], keys));
  }
  // Run by id, as an item, a key or the context menu sends it: the first
  // window's Save is disabled and does not run.
  documents[1].changed = true;
  for (const HWND window : windows) {
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(Save, 0), 0);
    // The 1 in the high word marks the message as coming from an accelerator, where a menu item
    // sends 0. The command is found by the low word alone.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(Large, 1), 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(Wrap, 0), 0);
  }
  // A second run for the second window only, which brings its count to 2 while the first stays at
  // 1. The two windows then show different marks for the same row.
  SendMessageA(windows[1], WM_COMMAND, MAKEWPARAM(Large, 0), 0);
  EXPECT_EQ(0, documents[0].saved);
  EXPECT_EQ(1, documents[1].saved);
  EXPECT_EQ(1, documents[0].large);
  EXPECT_EQ(2, documents[1].large);

  // The columns window and dropDown are positions: the first picks one of the two windows, the
  // second the place on its bar, 0 for File and 1 for View.
  const struct {
    const char* name;
    int window;
    int dropDown;
    UINT id;
    UINT marks;
  } rows[] = {
      {"unchanged: Save greyed", 0, 0, Save, MFS_DISABLED},
      {"changed: Save enabled", 1, 0, Save, 0},
      {"no state handler", 0, 0, Close, 0},
      {"wrapped", 0, 1, Wrap, MFS_CHECKED},
      {"large once", 0, 1, Large, MFS_CHECKED},
      {"large twice", 1, 1, Large, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const HMENU dropDown = ReadItem(GetMenu(windows[row.window]), row.dropDown).submenu;
    // As the menu loop sends it on the window's thread as the drop-down
    // opens; opening it for real would take the screen from other suites.
    SendMessageA(windows[row.window], WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(dropDown),
                 MAKELPARAM(row.dropDown, FALSE));
    EXPECT_EQ(row.marks, Marks(dropDown, row.id));
  }
}

// What reaches OnCommand: the id and the notification code.
void NoteCommand(MessageRecord& message) {
  journal.Add("OnCommand " + std::to_string(HIWORD(message.WParam)), LOWORD(message.WParam));
}

// A row's command runs when the user invokes it, from a menu item, a key or
// a button's click; a control's other notifications with its id (a
// LISTBOX's) go on to the window's OnCommand, a disabled command's too.
TEST_F(WindowObjectTest, ATablesCommandRunsForAnItemAKeyAndAClickOnly) {
  Document document;  // unchanged: Save is disabled
  auto* object = new TAPIWindow2(nullptr, UniqueTitle());
  object->OnCommand = NoteCommand;
  ASSERT_TRUE(Table.AddCommands(*object, document));
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  const auto child = [window](const char* kind, DWORD style, UINT id) {
    return CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 80, 40, window,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  };
  const HWND largeList = child("LISTBOX", LBS_NOTIFY, Large);
  const HWND saveList = child("LISTBOX", LBS_NOTIFY, Save);
  const HWND largeButton = child("BUTTON", BS_PUSHBUTTON, Large);
  ASSERT_TRUE(largeList && saveList && largeButton);
  // Each as the platform sends it: a menu item and a key name no control,
  // a control names itself.
  const struct {
    const char* name;
    UINT id;
    UINT code;
    HWND control;
    int runs;  // of Large's action
    bool reachesOnCommand;
  } rows[] = {
      {"a menu item", Large, 0, nullptr, 1, false},
      {"a key", Large, 1, nullptr, 1, false},
      {"a button's click", Large, BN_CLICKED, largeButton, 1, false},
      {"a LISTBOX's selection change", Large, LBN_SELCHANGE, largeList, 0, true},
      {"a LISTBOX's double click", Large, LBN_DBLCLK, largeList, 0, true},
      {"a button's focus", Large, BN_SETFOCUS, largeButton, 0, true},
      {"a disabled command's LISTBOX", Save, LBN_SELCHANGE, saveList, 0, true},
      {"a disabled command's item", Save, 0, nullptr, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    journal.Clear();
    const int before = document.large;
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(row.id, row.code),
                 reinterpret_cast<LPARAM>(row.control));
    EXPECT_EQ(row.runs, document.large - before);
    EXPECT_EQ(0, document.saved);
    if (row.reachesOnCommand) {
      EXPECT_TRUE(journal.Matches({{"OnCommand " + std::to_string(row.code), row.id}}));
    } else {
      EXPECT_TRUE(journal.Matches({}));
    }
  }
}

TEST_F(WindowObjectTest, HelpForNamesTheHelpOfAHighlightedCommandOnly) {
  const HMENU menu = CreatePopupMenu();
  ASSERT_NE(nullptr, menu);
  // Builds WM_MENUSELECT as Windows sends it, with the item in the low word and the flags in the
  // high word. A closing menu is told by flags of 0xffff together with a null menu handle.
  const auto menuSelect = [menu](UINT id, UINT flags, bool closing = false) {
    return MessageRecord{WM_MENUSELECT, MAKEWPARAM(id, flags),
                         closing ? 0 : reinterpret_cast<LPARAM>(menu), 0};
  };
  const struct {
    const char* name;
    MessageRecord message;
    std::string help;
  } rows[] = {
      {"a command", menuSelect(Save, MF_HILITE), "Saves it"},
      {"a greyed one", menuSelect(Save, MF_HILITE | MF_GRAYED), "Saves it"},
      {"a radio item", menuSelect(Large, MF_HILITE | MF_CHECKED), "Large letters"},
      {"a command without help", menuSelect(Close, MF_HILITE), ""},
      // A drop-down's item carries its position, here that of no command.
      {"a drop-down", menuSelect(1, MF_HILITE | MF_POPUP), ""},
      {"a drop-down at a command's number", menuSelect(Save, MF_HILITE | MF_POPUP), ""},
      {"the system menu", menuSelect(Save, MF_HILITE | MF_SYSMENU), ""},
      {"a separator", menuSelect(Save, MF_SEPARATOR), ""},
      {"no command here", menuSelect(999, MF_HILITE), ""},
      {"the menu closing", menuSelect(0, 0xffff, true), ""},
      {"another message", MessageRecord{WM_COMMAND, MAKEWPARAM(Save, 0), 0, 0}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.help, Table.HelpFor(row.message));
  }
  // This menu was never attached to a window, so no window destroys it and the test has to.
  DestroyMenu(menu);
}

// Tables that cannot be, each with the rule it breaks.
constexpr TCommandTable<Document>::Row NoCaption[] = {
    {Save, "&Save", 0, 0, nullptr, [](Document&) {}}};
// The action is left out and so is null, while the identifier and label are valid.
constexpr TCommandTable<Document>::Row NoAction[] = {{0, "&File"}, {Save, "&Save"}};
// The identifier is not 0, so the missing label does not turn this row into a separator.
constexpr TCommandTable<Document>::Row NoLabel[] = {
    {0, "&File"}, {Save, nullptr, 0, 0, nullptr, [](Document&) {}}};
constexpr TCommandTable<Document>::Row KeyedSeparator[] = {{0, "&File"}, {0, nullptr, 'S'}};
constexpr TCommandTable<Document>::Row HelpedCaption[] = {{0, "&File", 0, 0, "help"}};
constexpr TCommandTable<Document>::Row SameId[] = {
    {0, "&File"},
    {Save, "&Save", 0, 0, nullptr, [](Document&) {}},
    {Save, "&Again", 0, 0, nullptr, [](Document&) {}}};
constexpr TCommandTable<Document>::Row LayerId[] = {
    {0, "&File"}, {FirstLayerId, "&Save", 0, 0, nullptr, [](Document&) {}}};
// WM_COMMAND carries 16 bits of identifier. 0x10000 + 300 is 0x1012C, whose low word is 300 again,
// so such a command would be taken for Save.
constexpr TCommandTable<Document>::Row WideId[] = {
    {0, "&File"}, {0x10000 + Save, "&Save", 0, 0, nullptr, [](Document&) {}}};
// The first row's key is valid and the clash comes with the second, so AddKeys must leave out the
// first as well to change nothing.
constexpr TCommandTable<Document>::Row SameKeys[] = {
    {0, "&File"},
    {Save, "&Save", 'S', FCONTROL, nullptr, [](Document&) {}},
    {Close, "&Close", 'S', FCONTROL, nullptr, [](Document&) {}}};
constexpr TCommandTable<Document>::Row ModifierAlone[] = {
    {0, "&File"},
    {Save, "&Save", 'S', FCONTROL, nullptr, [](Document&) {}},
    {Close, "&Close", VK_SHIFT, FCONTROL, nullptr, [](Document&) {}}};

TEST_F(WindowObjectTest, RowsThatCannotBeAreRefusedAndChangeNothing) {
  auto* object = new TAPIWindow2(nullptr, UniqueTitle());
  // The window has Close already: the table's commands are refused whole.
  int closed = 0;
  // Close is the one identifier these commands share with the window. In the last three tables
  // Save comes before it, so a refusal at Close must not leave Save behind.
  ASSERT_TRUE(object->AddCommand(Close, [&closed](TAPIWindow&, MessageRecord&) {
    ++closed;
    return true;
  }));
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  TKeyTable keys;
  ASSERT_TRUE(keys.Add(VK_F4, FCONTROL | FSHIFT, 999));  // Close's keys, for another command
  // Kept to compare after each refusal: the key table must still hold the same accelerator handle,
  // not a new one with equal contents.
  const HACCEL heldKeys = keys.Handle();
  Document document;
  const struct {
    const char* name;
    TCommandTable<Document> table;
    const char* reason;  // every operation's; null: AddCommands' or AddKeys' own
    bool commandsRefused = false;
    bool keysRefused = false;
  } rows[] = {
      {"no caption first", TCommandTable<Document>(NoCaption), "the rows begin with no caption"},
      {"a command without action", TCommandTable<Document>(NoAction),
       "a command has no label or no action"},
      {"a command without label", TCommandTable<Document>(NoLabel),
       "a command has no label or no action"},
      {"a separator with a key", TCommandTable<Document>(KeyedSeparator),
       "a caption or separator has a command's parts"},
      {"a caption with help", TCommandTable<Document>(HelpedCaption),
       "a caption or separator has a command's parts"},
      {"one id twice", TCommandTable<Document>(SameId), "two rows have one identifier"},
      {"a layer id", TCommandTable<Document>(LayerId),
       "a command's identifier is the layer's or above 16 bits"},
      {"an id above 16 bits", TCommandTable<Document>(WideId),
       "a command's identifier is the layer's or above 16 bits"},
      {"the same keys twice", TCommandTable<Document>(SameKeys), nullptr, true, true},
      {"a modifier alone", TCommandTable<Document>(ModifierAlone), nullptr, true, true},
      {"a command the window has, keys the table has", Table, nullptr, true, true},
  };
  DebugOutput debug;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const bool all = row.reason != nullptr;
    // Empties the record, so that the lines counted below belong to this row only.
    debug.Take();
    EXPECT_EQ(!all && !row.commandsRefused, row.table.AddCommands(*object, document));
    EXPECT_EQ(!all && !row.keysRefused, row.table.AddKeys(keys));
    if (all) {
      // Menus are asked for only where the rows themselves break a rule. The tables with a null
      // reason fail against the window's commands or the keys, which is no ground to expect a null
      // menu.
      EXPECT_EQ(nullptr, row.table.NewMenuBar(window, keys));
      EXPECT_EQ(nullptr, row.table.NewDropDown(window, "&File", keys));
      const std::string reason = std::string(" refused: ") + row.reason + "\n";
      EXPECT_EQ((std::vector<std::string>{"MenuDemo: TCommandTable::AddCommands" + reason,
                                          "MenuDemo: TCommandTable::AddKeys" + reason,
                                          "MenuDemo: TCommandTable::NewMenuBar" + reason,
                                          "MenuDemo: TCommandTable::NewDropDown" + reason}),
                debug.Take());
    } else {
      // The two flags add up to the number of lines expected, one for each refused call: 1 + 1 is
      // 2 for each of the last three tables. The wording is not checked here.
      EXPECT_EQ(static_cast<size_t>(row.commandsRefused + row.keysRefused), debug.Take().size());
    }
    // Nothing changed: the window has only its own command, the keys only
    // their own key, and no menu bar.
    for (const UINT id : {Save, Cut, Wrap, Large, Small})
      EXPECT_EQ(nullptr, object->FindCommand(id));
    EXPECT_EQ(1, keys.Count());
    EXPECT_EQ(heldKeys, keys.Handle());
    EXPECT_EQ(nullptr, GetMenu(window));
  }
  // The window's own Close must have survived every refused table. A count of 1 shows that its
  // handler was neither replaced nor removed, nor run by one of the attempts.
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(Close, 0), 0);
  EXPECT_EQ(1, closed);
}

// The entries of a key table as (key, modifiers, command), in its order.
std::vector<std::vector<UINT>> EntriesOf(const TKeyTable& keys) {
  std::vector<std::vector<UINT>> entries;
  UINT key = 0, modifiers = 0, command = 0;
  for (int index = 0; keys.Entry(index, key, modifiers, command); ++index)
    entries.push_back({key, modifiers, command});
  return entries;
}

// The text of command id's item, wherever it is in the bar's drop-downs.
std::string TextOfCommand(HWND window, UINT id) {
  char text[128] = "";
  GetMenuStringA(GetMenu(window), id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

TEST_F(WindowObjectTest, KeysTheUserChangesShowInTheItemsAndRunTheirCommands) {
  Document document;
  document.changed = true;
  auto* object = new TAPIWindow2(nullptr, UniqueTitle());
  ASSERT_TRUE(Table.AddCommands(*object, document));
  const HWND window = Show(object);
  ASSERT_NE(nullptr, window);
  TKeyTable keys;
  ASSERT_TRUE(Table.AddKeys(keys));
  ASSERT_NE(nullptr, Table.NewMenuBar(window, keys));
  ASSERT_EQ("&Save\t" + KeyName(keys, Save), TextOfCommand(window, Save));
  TAPopupMenu* context = Table.NewDropDown(window, "&File", keys);
  ASSERT_NE(nullptr, context);
  ASSERT_TRUE(object->SetContextMenu(context));

  int line = -1;
  ASSERT_TRUE(Table.ReadKeys(keys,
                             "# the user's keys\r\n"
                             "  save = Ctrl + W , F9\r\n"
                             "\n"
                             "Close=\n"
                             "; the wrap too\n"
                             "Wrap=Ctrl+Shift+F12\n",
                             line));
  EXPECT_EQ(0, line);
  EXPECT_EQ((std::vector<std::vector<UINT>>{
                {'W', FCONTROL, Save}, {VK_F9, 0, Save}, {VK_F12, FCONTROL | FSHIFT, Wrap}}),
            EntriesOf(keys));
  ASSERT_TRUE(Table.ShowKeys(GetMenu(window), keys));
  EXPECT_EQ("&Save\t" + KeyName(keys, Save), TextOfCommand(window, Save));
  EXPECT_NE(std::string::npos, TextOfCommand(window, Save).find('W')) << "the new key shows";
  EXPECT_EQ("&Close", TextOfCommand(window, Close)) << "a key taken away shows no more";
  EXPECT_EQ("&Wrap\t" + KeyName(keys, Wrap), TextOfCommand(window, Wrap));
  // The context menu follows as the bar does.
  ASSERT_TRUE(Table.ShowKeys(context->Menu, keys));
  EXPECT_EQ((std::vector<std::string>{"&Save\t" + KeyName(keys, Save), "", "&Close"}),
            ItemTexts(context->Menu));
  // The new key runs the command, the old one nothing, offered as the
  // keyed loop offers a key (its window keeps the loop from its end).
  TLoopFilters filters;
  ASSERT_TRUE(filters.AddKeys(window, &keys));
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
  for (const UINT key : {UINT{'S'}, UINT{'W'}}) {
    MSG press{};
    press.hwnd = window;
    press.message = WM_KEYDOWN;
    press.wParam = key;
    press.lParam = static_cast<LPARAM>(1 | (MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16));
    EXPECT_EQ(key == 'W', filters.Take(press));
  }
  state[VK_CONTROL] = 0;
  SetKeyboardState(state);
  EXPECT_EQ(1, document.saved);

  // The text the table writes reads back into the same table, through the
  // registry and through a file.
  TText written;
  ASSERT_TRUE(Table.WriteKeys(keys, written));
  EXPECT_STREQ("Save=Ctrl+W, F9\nClose=\nWrap=Ctrl+Shift+F12\nLarge=\nSmall=\nCut=\n",
               written.c_str());
  const std::string program = "MenuDemoTests\\Keys" + std::to_string(GetCurrentProcessId());
  char file[MAX_PATH];
  GetTempPathA(MAX_PATH, file);
  const std::string path = std::string(file) + "keys-" + std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(WriteSetting(program.c_str(), "Keys", written.c_str()));
  ASSERT_TRUE(WriteTextFile(path.c_str(), written.c_str()));
  TText fromRegistry, fromFile;
  ASSERT_TRUE(ReadSetting(program.c_str(), "Keys", fromRegistry));
  ASSERT_TRUE(ReadTextFile(path.c_str(), fromFile));
  RegDeleteKeyA(HKEY_CURRENT_USER, ("Software\\" + program).c_str());
  DeleteFileA(path.c_str());
  for (const TText* text : {&fromRegistry, &fromFile}) {
    TKeyTable again;
    ASSERT_TRUE(Table.ReadKeys(again, text->c_str(), line)) << text->c_str();
    EXPECT_EQ(EntriesOf(keys), EntriesOf(again));
  }

  // A refused text names its line and leaves the table and the menu as they were.
  const std::vector<std::vector<UINT>> before = EntriesOf(keys);
  const std::string saveText = TextOfCommand(window, Save);
  const struct {
    const char* name;
    const char* text;
    int line;
    const char* says;
  } refused[] = {
      {"a key two commands would share", "Cut=F1\n\nWrap=f1\n", 3, "share"},
      {"a key a command has by default", "Cut=Ctrl+S\n", 1, "share"},
      {"a key no key can be", "Save=F2\nCut=Ctrl+Banana\n", 2, "cannot be a key"},
      {"a modifier alone", "Cut=Ctrl\n", 1, "cannot be a key"},
      {"a modifier twice", "Cut=Ctrl+Ctrl+X\n", 1, "cannot be a key"},
      {"an empty key in a list", "Cut=F2,\n", 1, "cannot be a key"},
      {"F25", "Cut=F25\n", 1, "cannot be a key"},
      {"a name no command has", "# keys\nPrint=F2\n", 2, "no command"},
      {"a caption's name", "File=F2\n", 1, "no command"},
      {"a command named twice", "Cut=F2\ncut=F3\n", 2, "a line already"},
      {"a line without '='", "Cut F2\n", 1, "'='"},
  };
  DebugOutput output;
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    output.Take();
    line = -1;
    EXPECT_FALSE(Table.ReadKeys(keys, row.text, line));
    EXPECT_EQ(row.line, line);
    const std::vector<std::string> lines = output.Take();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("line " + std::to_string(row.line) + ": "))
        << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find(row.says)) << lines[0];
    EXPECT_EQ(before, EntriesOf(keys));
    EXPECT_EQ(saveText, TextOfCommand(window, Save));
  }
}

// A row's WindowWide holds for the keys the user gives it.
TEST_F(WindowObjectTest, AWindowWideRowKeepsItsScopeForTheKeysAUserGivesIt) {
  static constexpr TCommandTable<Document>::Row rows[] = {
      {0, "&Edit"},
      {Cut, "Cu&t", 'X', FCONTROL | TKeyTable::WindowWide, nullptr, [](Document&) {}},
  };
  constexpr TCommandTable<Document> table(rows);
  TKeyTable keys;
  ASSERT_TRUE(table.AddKeys(keys));
  EXPECT_EQ((std::vector<std::vector<UINT>>{{'X', FCONTROL | TKeyTable::WindowWide, Cut}}),
            EntriesOf(keys));
  int line = 0;
  ASSERT_TRUE(table.ReadKeys(keys, "Cut=Shift+Del", line));
  EXPECT_EQ((std::vector<std::vector<UINT>>{{VK_DELETE, FSHIFT | TKeyTable::WindowWide, Cut}}),
            EntriesOf(keys));
}

}  // namespace
