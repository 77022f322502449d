// Notes: a small text editor on MenuDemo's object layer, built against the
// installed package as any program is. Each command is one row of a table:
// its drop-down, label, key, help text, what it does and when it is enabled
// or checked. Every window registers the same commands, and its menu bar,
// its keys and its context menu are views of them.
#include <windows.h>

#include <commdlg.h>

#include <fstream>
#include <iterator>
#include <list>
#include <string>

#include <MenuDemo/DpiScaling.h>
#include <MenuDemo/MenuFactories.h>
#include <MenuDemo/MessageLoop.h>
#include <MenuDemo/ShortcutText.h>
#include <MenuDemo/StartupValues.h>
#include <MenuDemo/TAPIWindow2.h>
#include <MenuDemo/TKeyTable.h>
#include <MenuDemo/TLoopFilters.h>

using namespace MenuDemo;

namespace {

enum : UINT { New = 100, Open, Save, SaveAs, Exit, Undo, Cut, Copy, Paste, SelectAll };
enum : UINT { WordWrap = SelectAll + 1, Small, Medium, Large, NewWindow, About };
constexpr int StatusHeight = 22;  // at 96 DPI, as every size here

struct Program;

// What one window edits. It stays in the program's list to the end, since
// the window's handlers hold references to it.
struct Note {
  explicit Note(Program& owner) : program(owner) {}
  Program& program;
  TAPIWindow2* window = nullptr;  // owned by its window, gone with it
  HWND frame = nullptr;           // that window; null once it is closed
  HWND edit = nullptr;            // a child of the window, destroyed with it
  HWND status = nullptr;          // likewise
  std::string path;               // empty until the note is saved or opened
  bool wrap = false;
  UINT size = Medium;
};

struct Program {
  std::list<Note> notes;  // a list: adding a note moves none
  TKeyTable keys;         // owns the accelerator table
  TLoopFilters filters;   // the loop gives the keys to the active window
  HFONT fonts[3] = {};    // Small, Medium, Large: owned, deleted after the loop
  int open = 0;           // windows open; the last one ends the loop
};

bool OpenWindow(Program& program);

LRESULT Edit(const Note& note, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(note.edit, message, wParam, lParam);
}

bool Changed(const Note& note) {
  return Edit(note, EM_GETMODIFY) != 0;
}

std::string TextOf(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  return text;
}

void ShowPath(Note& note, const std::string& path) {
  note.path = path;
  const std::string name = path.empty() ? "Untitled" : path.substr(path.find_last_of("\\/") + 1);
  SetWindowTextA(note.frame, (name + " - Notes").c_str());
  Edit(note, EM_SETMODIFY, FALSE);
}

void Load(Note& note, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return;
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  SetWindowTextA(note.edit, text.c_str());
  ShowPath(note, path);
}

// The file name the user picks in the system's Open or Save As dialog.
bool AskPath(const Note& note, bool saving, std::string& path) {
  char name[MAX_PATH] = {};
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = note.frame;
  dialog.lpstrFilter = "Text files (*.txt)\0*.txt\0All files\0*.*\0";
  dialog.lpstrFile = name;
  dialog.nMaxFile = sizeof name;
  dialog.lpstrDefExt = "txt";
  dialog.Flags =
      OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | (saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  if (!(saving ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog))) return false;
  path = name;
  return true;
}

// Saves to the note's file, or to one the user names first.
bool Saved(Note& note, bool askName) {
  std::string path = note.path;
  if ((askName || path.empty()) && !AskPath(note, true, path)) return false;
  std::ofstream file(path, std::ios::binary);
  if (!(file << TextOf(note.edit) << std::flush)) {
    return MessageBoxA(note.frame, "The file cannot be written.", "Notes", MB_ICONERROR) && false;
  }
  ShowPath(note, path);
  return true;
}

// True when the text may go: it is saved, or the user lets it go.
bool MayDiscard(Note& note) {
  if (!Changed(note)) return true;
  const std::string question = "Save the changes to " + TextOf(note.frame) + "?";
  const int answer =
      MessageBoxA(note.frame, question.c_str(), "Notes", MB_YESNOCANCEL | MB_ICONWARNING);
  return answer == IDNO || (answer == IDYES && Saved(note, false));
}

void Layout(const Note& note) {
  RECT client{};
  GetClientRect(note.frame, &client);
  const int status = ScaleToDpi(StatusHeight, WindowDpi(note.frame));
  MoveWindow(note.edit, 0, 0, client.right, client.bottom - status, TRUE);
  MoveWindow(note.status, 0, client.bottom - status, client.right, status, TRUE);
}

// An EDIT wraps its lines or scrolls them by its style, which is fixed when
// it is made: word wrap makes a new one with the old one's text.
void MakeEdit(Note& note) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
  if (!note.wrap) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  const std::string text = note.edit ? TextOf(note.edit) : std::string();
  const bool changed = note.edit && Changed(note);
  if (note.edit) DestroyWindow(note.edit);
  note.edit = CreateWindowExA(0, "EDIT", text.c_str(), style, 0, 0, 0, 0, note.frame, nullptr,
                              ModuleInstance(), nullptr);
  Edit(note, EM_SETMODIFY, changed);
  Edit(note, WM_SETFONT, reinterpret_cast<WPARAM>(note.program.fonts[note.size - Small]), TRUE);
  note.window->TakeContextMenuOf(note.edit);  // its right-click shows the window's menu
  Layout(note);
  SetFocus(note.edit);
}

bool HasSelection(const Note& note) {
  DWORD first = 0, last = 0;
  Edit(note, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  return first != last;
}

// The Edit items' commands: the EDIT does them itself.
template <UINT message, WPARAM wParam = 0, LPARAM lParam = 0>
void ToEdit(Note& note) {
  Edit(note, message, wParam, lParam);
}

template <UINT size>
void ShowSize(Note& note) {
  note.size = size;
  Edit(note, WM_SETFONT, reinterpret_cast<WPARAM>(note.program.fonts[size - Small]), TRUE);
}

template <UINT size>
bool HasSize(const Note& note) {
  return note.size == size;
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND || (wParam != IDOK && wParam != IDCANCEL)) return FALSE;
  return EndDialog(dialog, static_cast<INT_PTR>(LOWORD(wParam)));
}

// One row per menu item and its command: the drop-down it is in, its label,
// its Ctrl+ key, the help the status line shows while it is highlighted,
// what it does, and (where they can change) whether it is enabled and
// whether it is checked. A row without an id is a separator.
struct Item {
  int menu;
  UINT id;
  const char* label = nullptr;
  char key = 0;
  const char* help = nullptr;
  void (*run)(Note& note) = nullptr;
  bool (*enabled)(const Note& note) = nullptr;
  bool (*checked)(const Note& note) = nullptr;
};
constexpr const char* Captions[] = {"&File", "&Edit", "&View", "&Help"};
constexpr int EditMenu = 1;  // the context menu shows its items too
constexpr Item Items[] = {
    {0, New, "&New", 'N', "Starts an empty note",
     [](Note& note) {
       if (!MayDiscard(note)) return;
       SetWindowTextA(note.edit, "");
       ShowPath(note, "");
     }},
    {0, Open, "&Open...", 'O', "Opens a text file",
     [](Note& note) {
       std::string path;
       if (MayDiscard(note) && AskPath(note, false, path)) Load(note, path);
     }},
    {0, Save, "&Save", 'S', "Saves the note", [](Note& note) { Saved(note, false); }, Changed},
    {0, SaveAs, "Save &As...", 0, "Saves under a new name", [](Note& note) { Saved(note, true); }},
    {0, 0},
    // Closes the windows in turn, and stops at the first the user keeps.
    {0, Exit, "E&xit", 'Q', "Closes every window",
     [](Note& note) {
       for (const Note& other : note.program.notes) {
         if (other.frame) SendMessageA(other.frame, WM_CLOSE, 0, 0);
         if (other.frame) return;
       }
     }},
    {1, Undo, "&Undo", 0, "Takes back the last change", ToEdit<EM_UNDO>,
     [](const Note& note) { return Edit(note, EM_CANUNDO) != 0; }},
    {1, 0},
    {1, Cut, "Cu&t", 0, "Moves the selection to the clipboard", ToEdit<WM_CUT>, HasSelection},
    {1, Copy, "&Copy", 0, "Copies the selection to the clipboard", ToEdit<WM_COPY>, HasSelection},
    {1, Paste, "&Paste", 0, "Inserts the text on the clipboard", ToEdit<WM_PASTE>,
     [](const Note&) { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }},
    {1, 0},
    {1, SelectAll, "Select &All", 0, "Selects the whole note", ToEdit<EM_SETSEL, 0, -1>},
    {2, WordWrap, "&Word wrap", 0, "Breaks long lines at the window's edge",
     [](Note& note) {
       note.wrap = !note.wrap;
       MakeEdit(note);
     },
     nullptr, [](const Note& note) { return note.wrap; }},
    {2, 0},
    {2, Small, "&Small", 0, "Shows small letters", ShowSize<Small>, nullptr, HasSize<Small>},
    {2, Medium, "&Medium", 0, "Shows medium letters", ShowSize<Medium>, nullptr, HasSize<Medium>},
    {2, Large, "&Large", 0, "Shows large letters", ShowSize<Large>, nullptr, HasSize<Large>},
    {2, 0},
    {2, NewWindow, "&New window", 0, "Opens another window",
     [](Note& note) { OpenWindow(note.program); }},
    {3, About, "&About Notes...", 0, "Shows what Notes is",
     [](Note& note) { DialogBoxParamA(ModuleInstance(), "ABOUT", note.frame, AboutProc, 0); }},
};

// Each row's command for one window: the action gets the window's note,
// and the state handler, asked as a drop-down opens, says what the row says.
void AddCommands(Note& note) {
  for (const Item& item : Items) {
    if (item.id == 0) continue;
    note.window->AddCommand(
        item.id, [&note, &item](TAPIWindow&, MessageRecord&) { return item.run(note), true; },
        [&note, &item](TAPIWindow&, TCommandState& state) {
          if (item.enabled) state.Enabled = item.enabled(note);
          if (item.checked) state.Checked = item.checked(note);
        });
  }
}

// A drop-down of one menu's rows, each with its key's name after a tab.
TAPopupMenu* DropDown(const Note& note, int menu) {
  TAPopupMenu* dropDown = NewPopupMenu(note.frame);  // deleted at the window's end
  for (const Item& item : Items) {
    if (item.menu != menu) continue;
    if (item.id == 0) {
      dropDown->AddSeparator();
    } else {
      const bool radio = item.id >= Small && item.id <= Large;
      radio ? dropDown->AddRadioItem(item.label, item.id) : dropDown->AddItem(item.label, item.id);
      ShowShortcut(dropDown->Menu, item.id, note.program.keys);
    }
  }
  return dropDown;
}

// A window with a note of its own: the menu bar, the context menu, the
// status line and the EDIT; false when the platform cannot make it.
bool OpenWindow(Program& program) {
  Note& note = program.notes.emplace_back(program);
  note.window = new TAPIWindow2(nullptr, "Notes");
  // Twice the default size, which is scaled to the screen's DPI already.
  note.window->OnCreateParams = [](CreateParams& record) {
    record.X = record.Y = CW_USEDEFAULT;
    record.Width *= 2;
    record.Height *= 2;
  };
  AddCommands(note);
  const auto on = [&note](UINT message, auto handler) {
    note.window->AddContextHandler(message, [&note, handler](TAPIWindow&, MessageRecord& message) {
      return handler(note, message);
    });
  };
  on(WM_SIZE, [](Note& note, MessageRecord&) { return Layout(note), true; });
  on(WM_SETFOCUS, [](Note& note, MessageRecord&) { return SetFocus(note.edit), true; });
  // The keys go to whichever window the user works in.
  on(WM_ACTIVATE, [](Note& note, MessageRecord& message) {
    if (LOWORD(message.WParam) != WA_INACTIVE)
      note.program.filters.SetKeys(note.window->Handle, &note.program.keys);
    return false;
  });
  on(WM_MENUSELECT, [](Note& note, MessageRecord& message) {
    const char* help = "";
    for (const Item& item : Items) {
      if (item.id && item.id == LOWORD(message.WParam) && !(HIWORD(message.WParam) & MF_POPUP))
        help = item.help;
    }
    return SetWindowTextA(note.status, help), true;
  });
  // The one place a window ends (Exit closes them too); the last ends the loop.
  on(WM_CLOSE, [](Note& note, MessageRecord&) {
    if (!MayDiscard(note)) return true;
    DestroyWindow(note.frame);
    note.frame = nullptr;
    if (--note.program.open == 0) PostQuitMessage(0);
    return true;
  });
  if (!note.window->CreateAndShow()) return false;
  ++program.open;
  note.frame = note.window->Handle;
  note.status = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 0, 0, 0,
                                0, note.frame, nullptr, ModuleInstance(), nullptr);
  TAMainMenu* bar = NewMainMenu(note.frame);  // the window destroys the menus
  for (int menu = 0; menu < static_cast<int>(std::size(Captions)); ++menu) {
    DropDown(note, menu)->InsertInto(*bar, -1, Captions[menu]);
  }
  bar->AssignToWindow();
  note.window->SetContextMenu(DropDown(note, EditMenu));
  MakeEdit(note);
  ShowPath(note, "");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Program program;
  for (const Item& item : Items) {
    if (item.key) program.keys.Add(item.key, FCONTROL, item.id);
  }
  const int heights[] = {13, 17, 24};   // in pixels at 96 DPI
  const UINT dpi = WindowDpi(nullptr);  // the screen's
  for (int size = 0; size < 3; ++size) {
    program.fonts[size] =
        CreateFontA(-ScaleToDpi(heights[size], dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    FIXED_PITCH | FF_MODERN, "Courier New");
  }
  if (!OpenWindow(program)) return 1;
  if (argc > 1) Load(program.notes.front(), argv[1]);
  const int code = RunMessageLoopWith(program.filters);
  for (HFONT font : program.fonts) DeleteObject(font);
  return code;
}
