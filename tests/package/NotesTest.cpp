// Notes.exe, the example that the reference's guide walks through, built
// against the installed package and run as a process of its own in the
// test run's own Wine session, where no other test's window takes the
// keyboard from it. (A virtual desktop of the test's own made things worse:
// its X window's focus arriving late made Wine let go of a modifier that
// SendInput held, and a chord's letter was typed instead.) It is driven by real input (SendInput:
// the keys and clicks reach it through the platform's input queue, as a keyboard's do) and read
// back from the platform: its menus by a reader put into it (MenuReader), its windows' texts, its
// dialogs, the clipboard and the files it wrote.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <MenuDemo/MenuTheme.h>

#include "AppsThemeSetting.h"
#include "MenuDriver.h"
#include "MenuReader.h"
#include "ProgramRun.h"
#include "ScreenShot.h"
#include "TestWindows.h"

namespace {

// The program's commands, as its table numbers them.
enum : UINT { New = 100, Open, Save, SaveAs, Exit, Undo, Cut, Copy, Paste, SelectAll };
enum : UINT { WordWrap = SelectAll + 1, Small, Medium, Large, NewWindow, About, Clear, Recent };
// Where it keeps the user's keys and its recent files.
constexpr char ProgramKey[] = "Software\\MenuDemo\\Notes";
constexpr char ClassName[] = "Notes";
constexpr char DropDownClass[] = "#32768";
constexpr char DialogClass[] = "#32770";
// A run takes it to use the clipboard. tools/run-tests gives every run a
// session and so a clipboard of its own; the turn matters only where runs
// share one session (ctest -j inside one tools/wine-session).
constexpr char ClipboardMutex[] = "MenuDemoTests.NotesClipboard";

std::string ProgramPath() {
  return BesideThisExecutable("..\\examples-package\\bin\\Notes.exe");
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT Key(WORD key, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = flags;
  return input;
}

// A chord: the keys pressed in order and released the other way round.
void Press(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) inputs.push_back(Key(key, 0));
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    inputs.push_back(Key(*key, KEYEVENTF_KEYUP));
  }
  Send(inputs);
}

// Characters typed as the keyboard's own packets of text.
void Type(const std::string& text) {
  std::vector<INPUT> inputs;
  for (const char character : text) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = static_cast<unsigned char>(character);
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    inputs.push_back(input);
    input.ki.dwFlags |= KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  Send(inputs);
}

// A click at the middle of the window, with the button's two events.
void Click(HWND window, DWORD down, DWORD up) {
  const RECT bounds = BoundsOf(window);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv((bounds.left + bounds.right) / 2, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv((bounds.top + bounds.bottom) / 2, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  INPUT press = input, release = input;
  press.mi.dwFlags = down;
  release.mi.dwFlags = up;
  Send({input, press, release});
}

// The window that has the keyboard in the window's thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) return nullptr;
  return thread.hwndFocus;
}

class NotesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(ProgramPath().c_str()))
        << ProgramPath() << " is missing: tools/build-examples builds it (make test runs it)";
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    folder_ = std::string(folder) + "MenuDemoNotes" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder_.c_str(), nullptr);
  }

  void TearDown() override {
    for (const char* name : {"first.txt", "second.txt"}) DeleteFileA((folder_ + name).c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  // Starts the program; its window, active and ready for keys.
  void Start(const std::string& arguments = std::string()) {
    run_ = std::make_unique<ProgramRun>(ProgramPath(), -1, arguments);
    ASSERT_TRUE(run_->Started()) << "error " << run_->StartError();
    frame_ = run_->WaitForWindow(ClassName);
    ASSERT_NE(nullptr, frame_);
    reader_ = std::make_unique<MenuReader>(GetWindowThreadProcessId(frame_, nullptr));
    ASSERT_TRUE(reader_->Attached());
    edit_ = FindWindowExA(frame_, nullptr, "Edit", nullptr);
    status_ = FindWindowExA(frame_, nullptr, "msctls_statusbar32", nullptr);
    toolBar_ = FindWindowExA(frame_, nullptr, "ToolbarWindow32", nullptr);
    ASSERT_NE(nullptr, edit_);
    ASSERT_NE(nullptr, status_);
    ASSERT_NE(nullptr, toolBar_);
    ASSERT_TRUE(
        SettlesTo([&] { return GetForegroundWindow() == frame_ && FocusOf(frame_) == edit_; }));
  }

  // The program's visible window of the class; null when none shows.
  HWND Shown(const char* className) const {
    HWND window = nullptr;
    SettlesTo([&] { return (window = WindowOfProcess(className, run_->Id(), true)) != nullptr; });
    return window;
  }
  // The drop-down on the screen once it holds the command: the one that
  // the last keys or click opened, not one that is going.
  HWND DropDownWith(UINT id) const {
    HWND dropDown = nullptr;
    const bool shown = SettlesTo([&] {
      dropDown = WindowOfProcess(DropDownClass, run_->Id(), true);
      return dropDown && reader_->StateOf(dropDown, id) != -1;
    });
    return shown ? dropDown : nullptr;
  }

  // Opens a drop-down with Alt and its access key; the drop-down, once it
  // holds the command.
  // When none opens, the failure says where the keys went.
  HWND Open(WORD menu, UINT id) const {
    Press({VK_MENU, menu});
    const HWND dropDown = DropDownWith(id);
    if (!dropDown) {
      ADD_FAILURE() << "no drop-down opened for Alt+" << static_cast<char>(menu)
                    << "; the front: " << FrontWindowDescription() << "; the focus "
                    << (FocusOf(GetForegroundWindow()) == edit_ ? "in" : "not in")
                    << " the note's edit, which holds \"" << AnsweredTextOf(edit_) << "\"";
    }
    return dropDown;
  }
  bool Gone(const char* className) const {
    return SettlesTo([&] { return !WindowOfProcess(className, run_->Id(), true); });
  }

  // The dialog of that caption, once it has the keyboard.
  HWND Dialog(const std::string& caption) const {
    HWND dialog = nullptr;
    SettlesTo([&] {
      dialog = WindowOfProcess(DialogClass, run_->Id(), true);
      return dialog && CaptionOf(dialog) == caption && GetForegroundWindow() == dialog;
    });
    return dialog && CaptionOf(dialog) == caption ? dialog : nullptr;
  }

  // Picks a file in the system's Open or Save As dialog by typing its name.
  void PickFile(const char* caption, const std::string& path) {
    ASSERT_NE(nullptr, Dialog(caption));
    Type(path);
    Press({VK_RETURN});
    EXPECT_TRUE(Gone(DialogClass));
  }

  // Chooses an item with the keys: Alt and the drop-down's access key,
  // then the item's; its drop-down goes before its command runs.
  void Choose(WORD menu, WORD item, UINT id) {
    ASSERT_NE(nullptr, Open(menu, id));
    Press({item});
    EXPECT_TRUE(Gone(DropDownClass));
  }

  std::string Caption() const { return AnsweredTextOf(frame_); }

  std::string folder_;
  std::unique_ptr<ProgramRun> run_;
  std::unique_ptr<MenuReader> reader_;
  HWND frame_ = nullptr;
  HWND edit_ = nullptr;
  HWND status_ = nullptr;
  HWND toolBar_ = nullptr;
};

// An item's state as a drop-down shows it: greyed, checked, both or none.
constexpr UINT Marks = MF_GRAYED | MF_CHECKED;

// An item chosen with the keys: Alt and the drop-down's access key, then
// the item's.
struct Choice {
  WORD menu;
  WORD item;
  UINT id;
};

struct MenuCase {
  const char* name;
  std::vector<Choice> chosen;                // first
  const char* typed;                         // then typed
  WORD menu;                                 // the drop-down opened with Alt
  const char* status;                        // the help of its first item
  std::vector<std::pair<UINT, UINT>> items;  // command and its Marks
};

TEST_F(NotesTest, DropDownsShowTheStateOfTheNoteAndTheStatusLineTheHelpOfTheItem) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const MenuCase cases[] = {
      {"a new note", {}, "", 'F', "Starts an empty note", {{Save, MF_GRAYED}, {SaveAs, 0}}},
      {"typed text", {}, "abc", 'F', "Starts an empty note", {{Save, 0}}},
      {"no selection",
       {},
       "",
       'E',
       "Takes back the last change",
       {{Undo, 0}, {Cut, MF_GRAYED}, {Copy, MF_GRAYED}, {SelectAll, 0}}},
      {"all selected",
       {{'E', 'A', SelectAll}},
       "",
       'E',
       "Takes back the last change",
       {{Cut, 0}, {Copy, 0}}},
      {"as at first",
       {},
       "",
       'V',
       "Breaks long lines at the window's edge",
       {{WordWrap, 0}, {Small, 0}, {Medium, MF_CHECKED}, {Large, 0}}},
      {"large letters",
       {{'V', 'L', Large}},
       "",
       'V',
       "Breaks long lines at the window's edge",
       {{Small, 0}, {Medium, 0}, {Large, MF_CHECKED}}},
      {"word wrap",
       {{'V', 'W', WordWrap}},
       "",
       'V',
       "Breaks long lines at the window's edge",
       {{WordWrap, MF_CHECKED}, {Large, MF_CHECKED}}},
      // A new EDIT for the wrap keeps the text and that it is unsaved.
      {"saved state kept", {}, "", 'F', "Starts an empty note", {{Save, 0}}},
  };
  for (const MenuCase& row : cases) {
    SCOPED_TRACE(row.name);
    for (const Choice& choice : row.chosen) {
      ASSERT_NO_FATAL_FAILURE(Choose(choice.menu, choice.item, choice.id));
    }
    Type(row.typed);
    const HWND dropDown = Open(row.menu, row.items.front().first);
    ASSERT_NE(nullptr, dropDown);
    EXPECT_TRUE(SettlesTo([&] { return AnsweredTextOf(status_) == row.status; }))
        << AnsweredTextOf(status_);
    for (const auto& [id, marks] : row.items) {
      SCOPED_TRACE(testing::Message() << "command " << id);
      const long state = reader_->StateOf(dropDown, id);
      EXPECT_NE(-1, state);
      EXPECT_EQ(static_cast<long>(marks), state & Marks);
    }
    Press({VK_ESCAPE});
    Press({VK_ESCAPE});
    EXPECT_TRUE(Gone(DropDownClass));
  }
  // The key's name after a tab, as the system names the keys.
  char control[32] = {};
  GetKeyNameTextA(static_cast<LONG>(MapVirtualKeyA(VK_CONTROL, MAPVK_VK_TO_VSC)) << 16, control,
                  sizeof control);
  EXPECT_EQ(std::string("&Save\t") + control + "+S", reader_->TextOf(frame_, Save));
  EXPECT_EQ("Save &As...", reader_->TextOf(frame_, SaveAs));
}

// The toolbar's buttons follow the note as its menu items do, asked in the
// program's idle time: read with TB_ISBUTTONENABLED and TB_ISBUTTONCHECKED,
// which cross processes.
// The user's apps dark: the bar, its empty part and the drop-downs are
// drawn dark, and the access keys still open them.
TEST_F(NotesTest, TheMenusFollowTheUsersDarkTheme) {
  AppsThemeSetting apps;
  ASSERT_TRUE(apps.Set(0));
  ASSERT_NO_FATAL_FAILURE(Start());
  const MenuDemo::TMenuColours& dark = MenuDemo::DarkMenuColours();
  // The bar lies right above the client area; its right end is empty.
  RECT client{};
  GetClientRect(frame_, &client);
  POINT corner{client.right, 0};
  ClientToScreen(frame_, &corner);
  const int barMiddle = corner.y - GetSystemMetrics(SM_CYMENU) / 2;
  const auto emptyPart = [&] {
    return ScreenShot({corner.x - 4, barMiddle, corner.x - 3, barMiddle + 1})
        .At(corner.x - 4, barMiddle);
  };
  // Notes sets its caption after the bar is drawn, and the default
  // procedure then paints the whole frame anew.
  EXPECT_TRUE(SettlesTo([&] { return emptyPart() == dark.Bar; }))
      << "the bar's empty part is " << Hex(emptyPart());
  const HWND dropDown = Open('F', New);
  ASSERT_NE(nullptr, dropDown);
  const RECT shown = BoundsOf(dropDown);
  EXPECT_TRUE(SettlesTo([&] {
    const ScreenShot shot(shown);
    return shot.Contains(dark.Menu) && shot.Contains(dark.Text);
  }));
  Press({VK_ESCAPE});
  Press({VK_ESCAPE});
  EXPECT_TRUE(Gone(DropDownClass));
}

TEST_F(NotesTest, TheToolbarsButtonsFollowTheNote) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(9, SendMessageA(toolBar_, TB_BUTTONCOUNT, 0, 0)) << "seven buttons and two gaps";
  const struct {
    const char* name;
    std::vector<Choice> chosen;
    const char* typed;
    std::vector<std::pair<UINT, bool>> enabled;
    bool wrap;
  } rows[] = {
      {"a new note", {}, "", {{New, true}, {Save, false}, {Cut, false}, {Copy, false}}, false},
      {"typed text", {}, "abc", {{Save, true}, {Cut, false}}, false},
      {"all selected", {{'E', 'A', SelectAll}}, "", {{Cut, true}, {Copy, true}}, false},
      {"word wrap", {{'V', 'W', WordWrap}}, "", {{Save, true}}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (const Choice& choice : row.chosen) Choose(choice.menu, choice.item, choice.id);
    Type(row.typed);
    for (const auto& button : row.enabled) {
      const UINT id = button.first;
      const bool enabled = button.second;
      SCOPED_TRACE(testing::Message() << "command " << id);
      EXPECT_TRUE(SettlesTo(
          [&] { return (SendMessageA(toolBar_, TB_ISBUTTONENABLED, id, 0) != 0) == enabled; }));
    }
    EXPECT_TRUE(SettlesTo([&] {
      return (SendMessageA(toolBar_, TB_ISBUTTONCHECKED, WordWrap, 0) != 0) == row.wrap;
    }));
  }
}

TEST_F(NotesTest, FilesAreOpenedAndSavedAndUnsavedTextIsAskedAbout) {
  const std::string first = folder_ + "first.txt";
  const std::string second = folder_ + "second.txt";
  std::ofstream(first, std::ios::binary) << "one\r\ntwo";
  ASSERT_NO_FATAL_FAILURE(Start("\"" + first + "\""));
  EXPECT_TRUE(SettlesTo([&] { return AnsweredTextOf(edit_) == "one\r\ntwo"; }))
      << AnsweredTextOf(edit_);
  EXPECT_EQ("first.txt - Notes", Caption());

  // Ctrl+S writes the file it came from.
  Type("0");
  Press({VK_CONTROL, 'S'});
  EXPECT_TRUE(SettlesTo([&] { return FileText(first) == "0one\r\ntwo"; })) << FileText(first);

  // Word wrap makes a new EDIT, which keeps the text and that it is saved.
  ASSERT_NO_FATAL_FAILURE(Choose('V', 'W', WordWrap));
  const HWND unwrapped = edit_;
  EXPECT_TRUE(SettlesTo([&] {
    edit_ = FindWindowExA(frame_, nullptr, "Edit", nullptr);
    return edit_ && edit_ != unwrapped && FocusOf(frame_) == edit_;
  }));
  EXPECT_EQ("0one\r\ntwo", AnsweredTextOf(edit_));
  // Read from the new EDIT itself, which is what Save's state asks.
  EXPECT_EQ(0, SendMessageA(edit_, EM_GETMODIFY, 0, 0));

  // Ctrl+N over unsaved text asks; No lets it go.
  Type("x");
  Press({VK_CONTROL, 'N'});
  ASSERT_NE(nullptr, Dialog("Notes"));
  Press({'N'});
  EXPECT_TRUE(SettlesTo([&] { return AnsweredTextOf(edit_).empty(); })) << AnsweredTextOf(edit_);
  EXPECT_EQ("Untitled - Notes", Caption());
  EXPECT_EQ("0one\r\ntwo", FileText(first));

  // A new note's Ctrl+S asks for its name.
  Type("fresh");
  Press({VK_CONTROL, 'S'});
  ASSERT_NO_FATAL_FAILURE(PickFile("Save As", second));
  EXPECT_TRUE(SettlesTo([&] { return FileText(second) == "fresh"; })) << FileText(second);
  EXPECT_TRUE(SettlesTo([&] { return Caption() == "second.txt - Notes"; })) << Caption();

  // Ctrl+O over saved text asks nothing.
  Press({VK_CONTROL, 'O'});
  ASSERT_NO_FATAL_FAILURE(PickFile("Open", first));
  EXPECT_TRUE(SettlesTo([&] { return AnsweredTextOf(edit_) == "0one\r\ntwo"; }))
      << AnsweredTextOf(edit_);
  EXPECT_EQ("first.txt - Notes", Caption());

  // Closing over unsaved text asks: Cancel keeps the window, Yes saves.
  Type("1");
  Press({VK_MENU, VK_F4});
  ASSERT_NE(nullptr, Dialog("Notes"));
  Press({VK_ESCAPE});
  EXPECT_TRUE(SettlesTo([&] { return GetForegroundWindow() == frame_; }));
  EXPECT_TRUE(run_->Running());
  Press({VK_CONTROL, 'Q'});
  ASSERT_NE(nullptr, Dialog("Notes"));
  Press({'Y'});
  EXPECT_EQ(0, run_->WaitForExit());
  EXPECT_EQ("10one\r\ntwo", FileText(first));
}

// A log-off or shutdown over unsaved text asks as closing does: the answer
// to WM_QUERYENDSESSION, which the session's end sends from another
// process and waits for, is the user's. Nothing is asked over saved text.
TEST_F(NotesTest, TheSessionsEndAsksAboutUnsavedTextAndCancelKeepsIt) {
  const std::string first = folder_ + "first.txt";
  std::ofstream(first, std::ios::binary) << "one";
  ASSERT_NO_FATAL_FAILURE(Start("\"" + first + "\""));
  ASSERT_TRUE(SettlesTo([&] { return AnsweredTextOf(edit_) == "one"; })) << AnsweredTextOf(edit_);
  const struct {
    const char* name;
    const char* typed;
    WORD key;  // the answer to the question; 0: none is asked
    LRESULT answer;
    const char* text;  // the note's afterwards
    const char* file;
  } rows[] = {
      {"unsaved, Cancel", "1", VK_ESCAPE, FALSE, "1one", "one"},
      {"unsaved, Yes saves", "", 'Y', TRUE, "1one", "1one"},
      {"saved", "", 0, TRUE, "1one", "1one"},
      // Let go, but the session goes on (no WM_ENDSESSION): the text stays.
      {"unsaved, No", "2", 'N', TRUE, "12one", "1one"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Type(row.typed);
    ASSERT_TRUE(SettlesTo([&] { return AnsweredTextOf(edit_) == row.text; }))
        << AnsweredTextOf(edit_);
    DWORD_PTR answer = 0xBAD;
    LRESULT sent = 0;
    // The hang guard: a question no one answers keeps the send waiting.
    std::thread session([&] {
      sent = SendMessageTimeoutA(frame_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                 ProgramRun::DefaultWait * 2, &answer);
    });
    if (row.key) {
      const HWND question = Dialog("Notes");
      EXPECT_NE(nullptr, question);
      if (question) Press({row.key});
    }
    session.join();
    ASSERT_NE(0, sent) << "no answer";
    EXPECT_EQ(row.answer, static_cast<LRESULT>(answer));
    EXPECT_TRUE(Gone(DialogClass));
    EXPECT_TRUE(run_->Running());
    EXPECT_EQ(row.text, AnsweredTextOf(edit_));
    EXPECT_EQ(row.file, FileText(first));
  }
  Press({VK_CONTROL, 'Q'});
  ASSERT_NE(nullptr, Dialog("Notes"));
  Press({'N'});
  EXPECT_EQ(0, run_->WaitForExit());
}

// The clipboard for this run alone while the object lives, where runs share
// a session: each takes its turn (a mutex left by a run that ended is
// taken too).
class ClipboardTurn {
 public:
  ClipboardTurn() : mutex_(CreateMutexA(nullptr, FALSE, ClipboardMutex)) {
    const DWORD wait = mutex_ ? WaitForSingleObject(mutex_, ProgramRun::DefaultWait) : WAIT_FAILED;
    taken_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  }
  ~ClipboardTurn() {
    if (taken_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
  }
  ClipboardTurn(const ClipboardTurn&) = delete;
  ClipboardTurn& operator=(const ClipboardTurn&) = delete;
  bool Taken() const { return taken_; }

 private:
  HANDLE mutex_;
  bool taken_ = false;
};

// Reads the clipboard's text, as the program's Cut left it.
std::string ClipboardText() {
  std::string text = "(none)";
  if (!OpenClipboard(nullptr)) return text;
  if (const HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const auto* characters = static_cast<const char*>(GlobalLock(data))) {
      text = characters;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

TEST_F(NotesTest, TheContextMenuIsTheProgramsAndASecondWindowHasTheSameCommandsAndKeys) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // A text that no other run cuts.
  const std::string text = "hello" + std::to_string(GetCurrentProcessId());
  Type(text);
  ASSERT_TRUE(SettlesTo([&] { return AnsweredTextOf(edit_) == text; }));

  // A right click in the EDIT shows the program's Edit items, not the
  // EDIT's own menu (its Delete item is WM_CLEAR).
  const ClipboardTurn clipboard;
  ASSERT_TRUE(clipboard.Taken());
  struct {
    UINT access;  // the item chosen by its access key
    UINT cutMarks;
  } clicks[] = {{'A', MF_GRAYED}, {'T', 0}};
  for (const auto& click : clicks) {
    SCOPED_TRACE(testing::Message() << "then " << static_cast<char>(click.access));
    Click(edit_, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    const HWND menu = DropDownWith(Cut);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(-1, reader_->StateOf(menu, WM_CLEAR));
    EXPECT_EQ(static_cast<long>(click.cutMarks), reader_->StateOf(menu, Cut) & Marks);
    EXPECT_EQ(0, reader_->StateOf(menu, SelectAll) & Marks);
    Press({static_cast<WORD>(click.access)});
    EXPECT_TRUE(Gone(DropDownClass));
  }
  EXPECT_TRUE(SettlesTo([&] { return AnsweredTextOf(edit_).empty(); })) << AnsweredTextOf(edit_);
  EXPECT_EQ(text, ClipboardText());

  // The About box is modal: the window is disabled until it goes.
  ASSERT_NE(nullptr, Open('H', About));
  Press({'A'});
  ASSERT_NE(nullptr, Dialog("About Notes"));
  EXPECT_FALSE(IsWindowEnabled(frame_));
  Press({VK_RETURN});
  EXPECT_TRUE(Gone(DialogClass));
  EXPECT_TRUE(IsWindowEnabled(frame_));
  // The keys go on where they went before the box.
  EXPECT_TRUE(
      SettlesTo([&] { return GetForegroundWindow() == frame_ && FocusOf(frame_) == edit_; }));

  // View, New window: a second window, whose keys are its own.
  ASSERT_NE(nullptr, Open('V', NewWindow));
  Press({'N'});
  // Ready once it shows its caption, the last thing it is given; a click
  // in it gives it the keyboard, as the user would.
  HWND second = nullptr;
  HWND secondEdit = nullptr;
  ASSERT_TRUE(SettlesTo([&] {
    for (second = FindWindowExA(nullptr, nullptr, ClassName, nullptr); second;
         second = FindWindowExA(nullptr, second, ClassName, nullptr)) {
      if (second != frame_ && AnsweredTextOf(second) == "Untitled - Notes") break;
    }
    secondEdit = second ? FindWindowExA(second, nullptr, "Edit", nullptr) : nullptr;
    return secondEdit != nullptr;
  }));
  Click(secondEdit, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(
      SettlesTo([&] { return GetForegroundWindow() == second && FocusOf(second) == secondEdit; }));
  Type("two");
  EXPECT_TRUE(SettlesTo([&] { return AnsweredTextOf(secondEdit) == "two"; }));
  EXPECT_EQ("", AnsweredTextOf(edit_));
  Press({VK_CONTROL, 'S'});
  const HWND saveAs = Dialog("Save As");
  ASSERT_NE(nullptr, saveAs);
  EXPECT_EQ(second, GetWindow(saveAs, GW_OWNER));
  Press({VK_ESCAPE});
  EXPECT_TRUE(Gone(DialogClass));

  // Exit asks about each window's unsaved text and ends with the last. The
  // second question may open as the first goes: each is followed by its
  // own handle, not by there being no dialog.
  Press({VK_CONTROL, 'Q'});
  for (int window = 0; window < 2; ++window) {
    SCOPED_TRACE(testing::Message() << "question " << window + 1);
    const HWND question = Dialog("Notes");
    ASSERT_NE(nullptr, question);
    Press({'N'});
    EXPECT_TRUE(SettlesTo([&] { return !IsWindow(question); }));
  }
  EXPECT_EQ(0, run_->WaitForExit());
}

// A list of strings in the program's key, as the program writes them.
void SetProgramValue(const char* name, const std::vector<std::string>& lines) {
  std::string value;
  for (const std::string& line : lines) value += line + '\0';
  value += '\0';
  RegSetKeyValueA(HKEY_CURRENT_USER, ProgramKey, name, REG_MULTI_SZ, value.data(),
                  static_cast<DWORD>(value.size()));
}

TEST_F(NotesTest, TheEditKeepsItsKeysAndTheUsersKeysAndRecentFilesComeFromTheRegistry) {
  const std::string first = folder_ + "first.txt";
  const std::string text = "hello" + std::to_string(GetCurrentProcessId());
  std::ofstream(first, std::ios::binary) << text;
  SetProgramValue("Keys", {"# Save moves to F6", "Save = F6"});
  SetProgramValue("Recent files", {folder_ + "second.txt", first});
  ASSERT_NO_FATAL_FAILURE(Start());

  // The user's key shows in the item; the editing keys show theirs.
  char control[32] = {};
  GetKeyNameTextA(static_cast<LONG>(MapVirtualKeyA(VK_CONTROL, MAPVK_VK_TO_VSC)) << 16, control,
                  sizeof control);
  EXPECT_EQ("&Save\tF6", reader_->TextOf(frame_, Save));
  EXPECT_EQ(std::string("&Copy\t") + control + "+C", reader_->TextOf(frame_, Copy));
  EXPECT_EQ(std::string("Cu&t\t") + control + "+X", reader_->TextOf(frame_, Cut));

  // The recent files above Clear; the one that is gone is dropped when chosen.
  HWND dropDown = Open('F', Recent + 1);
  ASSERT_NE(nullptr, dropDown);
  EXPECT_EQ("&1 second.txt", reader_->TextOf(dropDown, Recent));
  EXPECT_EQ("&2 first.txt", reader_->TextOf(dropDown, Recent + 1));
  Press({'1'});
  EXPECT_TRUE(Gone(DropDownClass));
  dropDown = Open('F', Recent);
  ASSERT_NE(nullptr, dropDown);
  EXPECT_EQ("&1 first.txt", reader_->TextOf(dropDown, Recent));
  EXPECT_EQ(-1, reader_->StateOf(dropDown, Recent + 1));
  EXPECT_EQ("Untitled - Notes", Caption()) << "a file that is gone opens nothing";
  Press({'1'});
  EXPECT_TRUE(Gone(DropDownClass));
  EXPECT_TRUE(SettlesTo([&] { return AnsweredTextOf(edit_) == text; })) << AnsweredTextOf(edit_);
  EXPECT_EQ("first.txt - Notes", Caption());

  // Ctrl+A is the window's; Ctrl+C, X, V and Z the EDIT's.
  const ClipboardTurn clipboard;
  ASSERT_TRUE(clipboard.Taken());
  Press({VK_CONTROL, 'A'});
  Press({VK_CONTROL, 'C'});
  EXPECT_TRUE(SettlesTo([&] { return ClipboardText() == text; })) << ClipboardText();
  Press({VK_CONTROL, 'X'});
  EXPECT_TRUE(SettlesTo([&] { return AnsweredTextOf(edit_).empty(); })) << AnsweredTextOf(edit_);
  Press({VK_CONTROL, 'V'});
  Press({VK_CONTROL, 'V'});
  EXPECT_TRUE(SettlesTo([&] { return AnsweredTextOf(edit_) == text + text; }))
      << AnsweredTextOf(edit_);
  // F6 saves, as the user said; Ctrl+S is no longer Save's.
  Press({VK_CONTROL, 'S'});
  Press({VK_F6});
  EXPECT_TRUE(SettlesTo([&] { return FileText(first) == text + text; })) << FileText(first);
  EXPECT_EQ(nullptr, WindowOfProcess(DialogClass, run_->Id(), true));
  Press({VK_CONTROL, 'Q'});
  EXPECT_EQ(0, run_->WaitForExit());
  RegDeleteTreeA(HKEY_CURRENT_USER, ProgramKey);
}

}  // namespace
