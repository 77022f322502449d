// Notes: a small text editor on MenuDemo's object layer, built against the
// installed package as any program is. Each command is one row of a table:
// its label, key, help text, what it does and when it is enabled or
// checked. Every window registers the same commands, and its menu bar, its
// keys, its context menu, its toolbar and its status line are views of
// them. The keys a user changed and the recent files are kept in the registry.
#include <windows.h>

#include <commdlg.h>

#include <fstream>
#include <iterator>
#include <list>
#include <string>

#include <MenuDemo/DpiScaling.h>
#include <MenuDemo/ProgramSettings.h>
#include <MenuDemo/StartupValues.h>
#include <MenuDemo/TCommandTable.h>
#include <MenuDemo/TDialog.h>
#include <MenuDemo/TLoopFilters.h>
#include <MenuDemo/TMenuPainter.h>
#include <MenuDemo/TRecentFiles.h>
#include <MenuDemo/TStatusLine.h>
#include <MenuDemo/TToolBar.h>
#include <MenuDemo/UIThreads.h>

using namespace MenuDemo;

namespace {

enum : UINT { New = 100, Open, Save, SaveAs, Exit, Undo, Cut, Copy, Paste, SelectAll };
enum : UINT { WordWrap = SelectAll + 1, Small, Medium, Large, NewWindow, About, Clear, Recent };
constexpr int FontHeights[] = {13, 17, 24};  // Small, Medium, Large, at 96 DPI
// Its settings' key: HKEY_CURRENT_USER\Software\MenuDemo\Notes.
constexpr char Program[] = "MenuDemo\\Notes";

// What one window edits. It stays in the program's list to the end, since
// the window's handlers hold references to it.
struct Note {
  TAPIWindow2* window = nullptr;  // owned by its window, gone with it
  HWND frame = nullptr;           // that window; null once it is closed
  HWND edit = nullptr;            // a child of the window, destroyed with it
  TToolBar* bar = nullptr;        // the window's, deleted at its end
  TStatusLine* status = nullptr;  // likewise
  std::string path;               // empty until the note is saved or opened
  bool wrap = false;
  UINT size = Medium;
};

// What the windows share, to the program's end.
std::list<Note> notes;  // a list: adding a note moves none
TKeyTable keys;         // owns the accelerator table
TLoopFilters filters;   // the loop gives each window the keys
HFONT fonts[3] = {};    // Small, Medium, Large: owned, deleted after the loop
// The recent files, items Recent to Recent + 9 above Clear's, in every window.
TRecentFiles recent(Program, Recent, Clear);

bool OpenWindow();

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

// Names the window after the note's file and, given a text, shows it; the
// note is then saved.
void ShowFile(Note& note, const std::string& path, const char* text = nullptr) {
  if (text) SetWindowTextA(note.edit, text);
  note.path = path;
  if (!path.empty()) recent.Add(path.c_str());
  const std::string name = path.empty() ? "Untitled" : path.substr(path.find_last_of("\\/") + 1);
  SetWindowTextA(note.frame, (name + " - Notes").c_str());
  Edit(note, EM_SETMODIFY, FALSE);
}

// Nothing changes for a file that cannot be read, or no file at all.
void Load(Note& note, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return;
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ShowFile(note, path, text.c_str());
}

// The file the user picks in the system's Open or Save As dialog; empty
// when the user picks none.
std::string AskPath(const Note& note, bool saving) {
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
  return (saving ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog)) ? name : "";
}

// Saves to the note's file, or to one the user names first.
bool Saved(Note& note, bool askName) {
  const std::string path = askName || note.path.empty() ? AskPath(note, true) : note.path;
  if (path.empty()) return false;
  std::ofstream file(path, std::ios::binary);
  if (!(file << TextOf(note.edit) << std::flush)) {
    return MessageBoxA(note.frame, "The file cannot be written.", "Notes", MB_ICONERROR) && false;
  }
  ShowFile(note, path);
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
  if (!note.bar || !note.status) return;  // not made yet
  GetClientRect(note.frame, &client);
  const int top = note.bar->Height();
  MoveWindow(note.edit, 0, top, client.right, client.bottom - top - note.status->Height(), TRUE);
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
  Edit(note, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[note.size - Small]), TRUE);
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
  Edit(note, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[size - Small]), TRUE);
}

template <UINT size>
bool HasSize(const Note& note) {
  return note.size == size;
}

// The menu bar, a row for each caption, separator and command: its id,
// label, key, the help the status line shows while it is highlighted, what
// it does, and (where they can change) whether it is enabled and checked.
using Commands = TCommandTable<Note>;
constexpr Commands::Row Rows[] = {
    {0, "&File"},
    {New, "&New", 'N', FCONTROL, "Starts an empty note",
     [](Note& note) {
       if (MayDiscard(note)) ShowFile(note, "", "");
     }},
    {Open, "&Open...", 'O', FCONTROL, "Opens a text file",
     [](Note& note) {
       if (MayDiscard(note)) Load(note, AskPath(note, false));
     }},
    {Save, "&Save", 'S', FCONTROL, "Saves the note", [](Note& note) { Saved(note, false); },
     Changed},
    {SaveAs, "Save &As...", 0, 0, "Saves under a new name", [](Note& note) { Saved(note, true); }},
    {0},  // the recent files show here, above Clear
    {Clear, "&Clear recent files", 0, 0, "Empties the list", [](Note&) { recent.Clear(); }},
    {0},
    // Closes the windows in turn, and stops at the first the user keeps.
    {Exit, "E&xit", 'Q', FCONTROL, "Closes every window",
     [](Note&) {
       for (const Note& other : notes) {
         if (other.frame) SendMessageA(other.frame, WM_CLOSE, 0, 0);
         if (other.frame) return;
       }
     }},
    {0, "&Edit"},
    {Undo, "&Undo", 'Z', FCONTROL, "Takes back the last change", ToEdit<EM_UNDO>,
     [](const Note& note) { return Edit(note, EM_CANUNDO) != 0; }},
    {0},
    {Cut, "Cu&t", 'X', FCONTROL, "Moves the selection to the clipboard", ToEdit<WM_CUT>,
     HasSelection},
    {Copy, "&Copy", 'C', FCONTROL, "Copies the selection to the clipboard", ToEdit<WM_COPY>,
     HasSelection},
    {Paste, "&Paste", 'V', FCONTROL, "Inserts the text on the clipboard", ToEdit<WM_PASTE>,
     [](const Note&) { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }},
    {0},
    // The EDIT keeps the keys it edits with; this one is the window's anywhere.
    {SelectAll, "Select &All", 'A', FCONTROL | TKeyTable::WindowWide, "Selects the whole note",
     ToEdit<EM_SETSEL, 0, -1>},
    {0, "&View"},
    {WordWrap, "&Word wrap", 0, 0, "Breaks long lines at the window's edge",
     [](Note& note) {
       note.wrap = !note.wrap;
       MakeEdit(note);
     },
     nullptr, Commands::CheckedIf([](const Note& note) { return note.wrap; })},
    {0},
    {Small, "&Small", 0, 0, "Small letters", ShowSize<Small>, nullptr, HasSize<Small>, true},
    {Medium, "&Medium", 0, 0, "Medium letters", ShowSize<Medium>, nullptr, HasSize<Medium>, true},
    {Large, "&Large", 0, 0, "Large letters", ShowSize<Large>, nullptr, HasSize<Large>, true},
    {0},
    {NewWindow, "&New window", 0, 0, "Opens another window", [](Note&) { OpenWindow(); }},
    {0, "&Help"},
    {About, "&About Notes...", 0, 0, "Shows what Notes is",
     [](Note& note) { TDialog("ABOUT").ShowModal(note.frame); }},
};
constexpr Commands Table(Rows);
// The toolbar's buttons: a line for each group of commands, {} a gap.
// clang-format off
constexpr TToolButton Buttons[] = {{New, STD_FILENEW}, {Open, STD_FILEOPEN}, {Save, STD_FILESAVE}, {},
    {Cut, STD_CUT}, {Copy, STD_COPY}, {Paste, STD_PASTE}, {}, {WordWrap, ViewPicture(VIEW_LIST)}};
// clang-format on

// A window with a note of its own: the menu bar, the context menu, the
// toolbar, the status line and the EDIT; false when the platform cannot make it.
bool OpenWindow() {
  Note& note = notes.emplace_back();
  note.window = new TAPIWindow2(nullptr, "Notes");
  // Twice the default size, which is scaled to the screen's DPI already.
  note.window->OnCreateParams = [](CreateParams& record) {
    record.X = record.Y = CW_USEDEFAULT;
    record.Width *= 2;
    record.Height *= 2;
  };
  // Refused rows add nothing: a window without its commands is no use.
  const bool commands = Table.AddCommands(*note.window, note);
  recent.AddTo(*note.window, [&note](TAPIWindow&, const char* path) {
    if (MayDiscard(note)) Load(note, path);
  });
  const auto on = [&note](UINT message, auto handler) {
    note.window->AddContextHandler(message, [&note, handler](TAPIWindow&, MessageRecord& message) {
      return handler(note, message);
    });
  };
  on(WM_SIZE, [](Note& note, MessageRecord&) { return Layout(note), true; });
  on(WM_SETFOCUS, [](Note& note, MessageRecord&) { return SetFocus(note.edit), true; });
  // The one place a window ends (Exit closes them too); the last ends the
  // loop by itself (RunUIThreadsWith).
  on(WM_CLOSE, [](Note& note, MessageRecord&) {
    if (!MayDiscard(note)) return true;
    filters.RemoveKeys(note.frame);
    DestroyWindow(note.frame);
    note.frame = nullptr;
    return true;
  });
  note.window->AskBeforeSessionEnds([&note](TAPIWindow&) { return MayDiscard(note); });
  // After a false CreateAndShow the object is still the program's.
  if (!commands || !note.window->CreateAndShow()) {
    delete note.window;
    notes.pop_back();
    return false;
  }
  note.frame = note.window->Handle;
  filters.AddKeys(note.frame, &keys);  // in all its children, active or not
  note.bar = NewToolBar(*note.window, Table, Buttons);
  // A recent file's help is its full path.
  note.status = TStatusLine::Make(note.frame, [](const MessageRecord& message) {
    const char* file = recent.HelpFor(message);
    return file ? file : Table.HelpFor(message);
  });
  TAMainMenu* const bar = Table.NewMenuBar(note.frame, keys);
  TAPopupMenu* const context = Table.NewDropDown(note.frame, "&Edit", keys);
  if (!bar || !context || !note.window->SetContextMenu(context)) {
    DestroyWindow(note.frame);  // its end deletes the object and the menus made
    notes.pop_back();
    return false;
  }
  // The menus in the user's theme: drawn dark where the user's apps are
  // dark, the platform's own otherwise and in high contrast.
  new TMenuPainter(note.frame);
  MakeEdit(note);
  ShowFile(note, "");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  TText userKeys;  // the user's keys where they are set and can be, else the rows'
  int line = 0;
  if (!ReadSetting(Program, "Keys", userKeys) || !Table.ReadKeys(keys, userKeys.c_str(), line)) {
    if (!Table.AddKeys(keys)) return 1;
  }
  LOGFONTA face{};
  lstrcpyA(face.lfFaceName, "Courier New");
  face.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;  // another fixed font where it is missing
  for (int size = 0; size < 3; ++size) {
    face.lfHeight = -ScaleToDpi(FontHeights[size], WindowDpi(nullptr));  // the screen's DPI
    fonts[size] = CreateFontIndirectA(&face);
  }
  if (!OpenWindow()) return 1;
  if (argc > 1) Load(notes.front(), argv[1]);
  const int code = RunUIThreadsWith(filters);
  for (HFONT font : fonts) DeleteObject(font);
  return code;
}
