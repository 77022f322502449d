#include <MenuDemo/TRecentFiles.h>

#include <MenuDemo/MenuItems.h>
#include <MenuDemo/ProgramSettings.h>
#include <MenuDemo/Refusal.h>

namespace MenuDemo {

namespace {

constexpr const char* ValueName = "Recent files";
// Items a drop-down from elsewhere may claim at most.
constexpr int MostItems = 4096;
// "1&0 " and each '&' of a path doubled.
constexpr int MostItemText = 2 * MAX_PATH + 8;

// Copies a path that fits in MAX_PATH with its zero; false for one that does not.
bool CopyPath(const char* from, std::size_t length, char (&to)[MAX_PATH]) {
  if (length == 0 || length >= MAX_PATH) return false;
  for (std::size_t at = 0; at < length; ++at) to[at] = from[at];
  to[length] = '\0';
  return true;
}

bool IsFileItem(UINT id, UINT first) {
  return id >= first && id < first + TRecentFiles::MostFiles;
}

}  // namespace

TRecentFiles::TRecentFiles(const char* program, UINT firstId, UINT clearId, int limit)
    : program_(program),
      firstId_(firstId),
      clearId_(clearId),
      limit_(limit < 0           ? 0
             : limit > MostFiles ? MostFiles
                                 : limit) {
  Load();
}

const char* TRecentFiles::Path(int index) const {
  return index >= 0 && index < count_ ? paths_[index] : nullptr;
}

int TRecentFiles::Find(const char* path) const {
  for (int index = 0; index < count_; ++index) {
    if (lstrcmpiA(paths_[index], path) == 0) return index;
  }
  return -1;
}

void TRecentFiles::TakeOut(int index) {
  for (int at = index; at + 1 < count_; ++at) lstrcpyA(paths_[at], paths_[at + 1]);
  --count_;
}

void TRecentFiles::Load() {
  count_ = 0;
  TText text;
  if (limit_ == 0 || !ReadSetting(program_.c_str(), ValueName, text)) return;
  const char* const all = text.c_str();
  for (std::size_t start = 0; start < text.Length() && count_ < limit_;) {
    std::size_t end = start;
    while (end < text.Length() && all[end] != '\n') ++end;
    char path[MAX_PATH];
    if (CopyPath(all + start, end - start, path) && Find(path) < 0)
      lstrcpyA(paths_[count_++], path);
    start = end + 1;
  }
}

void TRecentFiles::Save() const {
  char text[MostFiles * MAX_PATH + 1];
  int at = 0;
  for (int index = 0; index < count_; ++index) {
    for (const char* letter = paths_[index]; *letter; ++letter) text[at++] = *letter;
    text[at++] = '\n';
  }
  text[at] = '\0';
  WriteSetting(program_.c_str(), ValueName, text);
}

bool TRecentFiles::Add(const char* path) {
  if (limit_ == 0) return Refuse("TRecentFiles::Add", "the list holds no files");
  char full[MAX_PATH];
  const DWORD length = path ? GetFullPathNameA(path, MAX_PATH, full, nullptr) : 0;
  if (length == 0 || length >= MAX_PATH) {
    return Refuse("TRecentFiles::Add", "the path cannot be made full");
  }
  // Another window or copy may have added files since this one read them.
  Load();
  const int listed = Find(full);
  if (listed >= 0) {
    TakeOut(listed);
  } else if (count_ == limit_) {
    --count_;
  }
  for (int at = count_; at > 0; --at) lstrcpyA(paths_[at], paths_[at - 1]);
  lstrcpyA(paths_[0], full);
  ++count_;
  Save();
  return true;
}

bool TRecentFiles::Remove(const char* path) {
  if (!path) return false;
  Load();
  const int listed = Find(path);
  if (listed < 0) return false;
  TakeOut(listed);
  Save();
  return true;
}

bool TRecentFiles::Clear() {
  count_ = 0;
  Save();
  return true;
}

const char* TRecentFiles::Chosen(int index) {
  // The list as the drop-down showed it: what the user saw is what opens.
  if (index >= count_) return nullptr;
  lstrcpyA(chosen_, paths_[index]);
  if (GetFileAttributesA(chosen_) != INVALID_FILE_ATTRIBUTES) return chosen_;
  Remove(chosen_);
  return nullptr;
}

bool TRecentFiles::ShowWith(TAPIWindow2& window) {
  for (int index = 0; index < MostFiles; ++index) {
    if (window.FindCommand(firstId_ + static_cast<UINT>(index))) {
      return Refuse("TRecentFiles::AddTo", "the window has one of the commands already");
    }
  }
  return window.AddContextHandler(WM_INITMENUPOPUP, [this](TAPIWindow&, MessageRecord& message) {
    // The drop-down goes on to open whether or not it holds the list.
    ShowIn(reinterpret_cast<HMENU>(message.WParam));
    return false;
  });
}

bool TRecentFiles::ShowIn(HMENU menu) {
  if (!IsMenu(menu)) return false;
  int count = GetMenuItemCount(menu);
  if (count > MostItems) count = MostItems;
  int clear = -1;
  for (int position = 0; position < count && clear < 0; ++position) {
    if (GetMenuItemID(menu, position) == clearId_) clear = position;
  }
  if (clear < 0) return false;
  Load();
  for (int position = count - 1; position >= 0; --position) {
    if (!IsFileItem(GetMenuItemID(menu, position), firstId_)) continue;
    DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
    if (position < clear) --clear;
  }
  for (int index = 0; index < count_; ++index) {
    char text[MostItemText];
    int at = 0;
    if (index == 9) text[at++] = '1';
    text[at++] = '&';
    text[at++] = static_cast<char>('0' + (index + 1) % 10);
    text[at++] = ' ';
    const char* name = paths_[index];
    for (const char* letter = name; *letter; ++letter) {
      if (*letter == '\\' || *letter == '/') name = letter + 1;
    }
    for (; *name; ++name) {
      if (*name == '&') text[at++] = '&';
      text[at++] = *name;
    }
    text[at] = '\0';
    MENUITEMINFOA item{};
    item.cbSize = ShortMenuItemInfoSize;
    item.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE;
    item.fType = MFT_STRING;
    item.wID = firstId_ + static_cast<UINT>(index);
    item.dwTypeData = text;
    InsertMenuItemA(menu, static_cast<UINT>(clear + index), TRUE, &item);
  }
  EnableMenuItem(menu, clearId_, MF_BYCOMMAND | (count_ ? MF_ENABLED : MF_GRAYED));
  return true;
}

const char* TRecentFiles::HelpFor(const MessageRecord& message) const {
  const UINT flags = HIWORD(message.WParam);
  if (message.Msg != WM_MENUSELECT || flags == 0xffff || (flags & (MF_POPUP | MF_SYSMENU)))
    return nullptr;
  const UINT id = LOWORD(message.WParam);
  return IsFileItem(id, firstId_) && id - firstId_ < static_cast<UINT>(count_)
             ? paths_[id - firstId_]
             : nullptr;
}

}  // namespace MenuDemo
