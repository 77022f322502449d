#include <MenuDemo/KeyText.h>

#include <MenuDemo/Refusal.h>
#include <MenuDemo/TKeyTable.h>

namespace MenuDemo {

namespace {

constexpr UINT KeyModifiers = FCONTROL | FSHIFT | FALT;
// A command's name as the text form gives it, with the zero.
constexpr int MostNameText = 64;
// The commands whose lines ReadKeyText tells apart.
constexpr int MostCommands = 4096;

struct KeyName {
  UINT key;
  const char* name;
};
// The keys whose names are not made from a letter, a digit or a number.
constexpr KeyName NamedKeys[] = {
    {VK_BACK, "Backspace"},  {VK_TAB, "Tab"},
    {VK_RETURN, "Enter"},    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},     {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},       {VK_END, "End"},
    {VK_HOME, "Home"},       {VK_LEFT, "Left"},
    {VK_UP, "Up"},           {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},       {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},      {VK_PAUSE, "Pause"},
    {VK_OEM_PLUS, "Plus"},   {VK_OEM_MINUS, "Minus"},
    {VK_OEM_COMMA, "Comma"}, {VK_OEM_PERIOD, "Period"},
    {VK_MULTIPLY, "Num*"},   {VK_ADD, "NumPlus"},
    {VK_SUBTRACT, "Num-"},   {VK_DECIMAL, "Num."},
    {VK_DIVIDE, "Num/"},
};
constexpr KeyName ModifierNames[] = {{FCONTROL, "Ctrl"}, {FSHIFT, "Shift"}, {FALT, "Alt"}};

char Lower(char letter) {
  return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

bool IsSpace(char letter) {
  return letter == ' ' || letter == '\t';
}

// Whether text[0, length) is `name`, in either case.
bool SameName(const char* text, std::size_t length, const char* name) {
  std::size_t at = 0;
  for (; at < length && name[at]; ++at) {
    if (Lower(text[at]) != Lower(name[at])) return false;
  }
  return at == length && name[at] == '\0';
}

// Leaves [first, last) without the spaces around it.
void Trim(const char*& first, const char*& last) {
  while (first < last && IsSpace(*first)) ++first;
  while (last > first && IsSpace(last[-1])) --last;
}

// A whole number of 1 to 2 digits, or 0.
UINT SmallNumber(const char* text, std::size_t length) {
  if (length == 0 || length > 2) return 0;
  UINT number = 0;
  for (std::size_t at = 0; at < length; ++at) {
    if (text[at] < '0' || text[at] > '9') return 0;
    number = number * 10 + static_cast<UINT>(text[at] - '0');
  }
  return number;
}

UINT KeyOfName(const char* text, std::size_t length) {
  if (length == 1) {
    const char letter = text[0];
    if (letter >= 'a' && letter <= 'z') return static_cast<UINT>(letter - 'a' + 'A');
    if ((letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9'))
      return static_cast<UINT>(letter);
    return 0;
  }
  for (const KeyName& named : NamedKeys) {
    if (SameName(text, length, named.name)) return named.key;
  }
  if (Lower(text[0]) == 'f') {
    const UINT number = SmallNumber(text + 1, length - 1);
    if (number >= 1 && number <= 24 && text[1] != '0') return VK_F1 + number - 1;
  }
  if (length == 4 && SameName(text, 3, "Num") && text[3] >= '0' && text[3] <= '9') {
    return VK_NUMPAD0 + static_cast<UINT>(text[3] - '0');
  }
  return 0;
}

// Appends text at `at`; false when it and the zero do not fit.
bool Append(char* text, int size, int& at, const char* part) {
  for (; *part; ++part) {
    if (at >= size - 1) return false;
    text[at++] = *part;
  }
  text[at] = '\0';
  return true;
}

// The name ReadKeyText knows a command's label by.
void NameOfLabel(const char* label, char* name) {
  int at = 0;
  for (const char* letter = label ? label : ""; *letter && *letter != '\t'; ++letter) {
    if (*letter == '&' && letter[1] != '&') continue;
    if (*letter == '&') ++letter;
    if (at < MostNameText - 1) name[at++] = *letter;
  }
  while (at > 0 && (name[at - 1] == '.' || IsSpace(name[at - 1]))) --at;
  name[at] = '\0';
}

// Writes "ReadKeyText refused: line N: reason" and says which line.
bool RefuseLine(int& line, int number, const char* reason) {
  line = number;
  char text[128];
  int at = 0;
  Append(text, sizeof text, at, "line ");
  char digits[12];
  int count = 0;
  for (unsigned value = static_cast<unsigned>(number); count == 0 || value; value /= 10)
    digits[count++] = static_cast<char>('0' + value % 10);
  while (count > 0 && at < static_cast<int>(sizeof text) - 1) text[at++] = digits[--count];
  text[at] = '\0';
  Append(text, sizeof text, at, ": ");
  Append(text, sizeof text, at, reason);
  SetLastError(ERROR_INVALID_DATA);
  return Refuse("ReadKeyText", text);
}

// The entry of `keys` with these keys, or -1.
int EntryWith(const TKeyTable& keys, UINT key, UINT modifiers) {
  UINT entryKey = 0, entryModifiers = 0, command = 0;
  for (int index = 0; keys.Entry(index, entryKey, entryModifiers, command); ++index) {
    if (entryKey == key && (entryModifiers & KeyModifiers) == (modifiers & KeyModifiers))
      return index;
  }
  return -1;
}

// Grows text only as far as its room, counting every byte it was given, so
// that the first pass measures and the second writes.
struct Writer {
  char* text;
  std::size_t size;
  std::size_t at = 0;
  void Put(const char* part) {
    for (; *part; ++part, ++at) {
      if (at < size) text[at] = *part;
    }
  }
};

bool WriteLines(const TKeyTable& keys, const void* commands, int count, KeyCommandAt at,
                Writer& writer) {
  TKeyCommand command{};
  for (int index = 0; index < count && at(commands, index, command); ++index) {
    if (command.Id == 0) continue;
    char name[MostNameText];
    NameOfLabel(command.Label, name);
    writer.Put(name);
    writer.Put("=");
    UINT key = 0, modifiers = 0, id = 0;
    bool first = true;
    for (int entry = 0; keys.Entry(entry, key, modifiers, id); ++entry) {
      if (id != command.Id) continue;
      char keyName[MostKeyNameText];
      if (!WriteKeyName(key, modifiers, keyName, sizeof keyName)) return false;
      if (!first) writer.Put(", ");
      writer.Put(keyName);
      first = false;
    }
    writer.Put("\n");
  }
  return true;
}

}  // namespace

bool ReadKeyName(const char* text, std::size_t length, UINT& key, UINT& modifiers) {
  if (!text) return false;
  UINT held = 0;
  const char* const end = text + length;
  const char* part = text;
  for (;;) {
    const char* partEnd = part;
    while (partEnd < end && *partEnd != '+') ++partEnd;
    const char* first = part;
    const char* last = partEnd;
    Trim(first, last);
    const std::size_t partLength = static_cast<std::size_t>(last - first);
    if (partEnd == end) {
      const UINT found = partLength ? KeyOfName(first, partLength) : 0;
      if (found == 0) return false;
      key = found;
      modifiers = held;
      return true;
    }
    UINT modifier = 0;
    for (const KeyName& named : ModifierNames) {
      if (SameName(first, partLength, named.name)) modifier = named.key;
    }
    if (modifier == 0 || (held & modifier)) return false;
    held |= modifier;
    part = partEnd + 1;
  }
}

bool WriteKeyName(UINT key, UINT modifiers, char* text, int size) {
  if (!text || size <= 0) return false;
  text[0] = '\0';
  char keyName[8] = {};
  const char* name = nullptr;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    keyName[0] = static_cast<char>(key);
    name = keyName;
  } else if (key >= VK_F1 && key <= VK_F24) {
    const UINT number = key - VK_F1 + 1;
    keyName[0] = 'F';
    keyName[1] = static_cast<char>(number < 10 ? '0' + number : '0' + number / 10);
    if (number >= 10) keyName[2] = static_cast<char>('0' + number % 10);
    name = keyName;
  } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
    keyName[0] = 'N', keyName[1] = 'u', keyName[2] = 'm';
    keyName[3] = static_cast<char>('0' + key - VK_NUMPAD0);
    name = keyName;
  } else {
    for (const KeyName& named : NamedKeys) {
      if (named.key == key) name = named.name;
    }
  }
  if (!name) return false;
  int at = 0;
  bool written = true;
  for (const KeyName& modifier : ModifierNames) {
    if (modifiers & modifier.key) {
      written = written && Append(text, size, at, modifier.name) && Append(text, size, at, "+");
    }
  }
  written = written && Append(text, size, at, name);
  if (!written) text[0] = '\0';
  return written;
}

bool ReadKeyText(const char* text, const void* commands, int count, KeyCommandAt at,
                 TKeyTable& keys, int& line) {
  line = 0;
  if (!text) text = "";
  std::size_t length = 0;
  while (text[length] && length <= MostKeyText) ++length;
  if (length > MostKeyText) {
    SetLastError(ERROR_INVALID_DATA);
    return Refuse("ReadKeyText", "the text is longer than MostKeyText");
  }
  if (count > MostCommands) count = MostCommands;
  unsigned char named[MostCommands / 8] = {};
  // The line of each entry the text gave, in the order added.
  int lineOf[TKeyTable::MostKeys] = {};
  TKeyTable trial;
  TKeyCommand command{};
  int number = 0;
  for (const char* start = text; start < text + length;) {
    ++number;
    const char* end = start;
    while (end < text + length && *end != '\n') ++end;
    const char* first = start;
    const char* last = end;
    start = end + 1;
    while (last > first && last[-1] == '\r') --last;
    Trim(first, last);
    if (first == last || *first == '#' || *first == ';') continue;
    const char* equals = first;
    while (equals < last && *equals != '=') ++equals;
    if (equals == last) return RefuseLine(line, number, "a line is a name, '=' and keys");
    const char* nameEnd = equals;
    const char* nameStart = first;
    Trim(nameStart, nameEnd);
    int found = -1;
    for (int index = 0; index < count && found < 0 && at(commands, index, command); ++index) {
      if (command.Id == 0) continue;
      char name[MostNameText];
      NameOfLabel(command.Label, name);
      if (SameName(nameStart, static_cast<std::size_t>(nameEnd - nameStart), name)) found = index;
    }
    if (found < 0) return RefuseLine(line, number, "no command has this name");
    if (named[found / 8] & (1u << (found % 8))) {
      return RefuseLine(line, number, "the command has a line already");
    }
    named[found / 8] = static_cast<unsigned char>(named[found / 8] | 1u << (found % 8));
    at(commands, found, command);
    const char* list = equals + 1;
    const char* listEnd = last;
    Trim(list, listEnd);
    // An empty list takes the command's keys away.
    for (const char* keyStart = list; list < listEnd && keyStart <= listEnd;) {
      const char* keyEnd = keyStart;
      while (keyEnd < listEnd && *keyEnd != ',') ++keyEnd;
      UINT key = 0, modifiers = 0;
      if (!ReadKeyName(keyStart, static_cast<std::size_t>(keyEnd - keyStart), key, modifiers)) {
        return RefuseLine(line, number, "this cannot be a key");
      }
      keyStart = keyEnd + 1;
      if (EntryWith(trial, key, modifiers) >= 0) {
        return RefuseLine(line, number, "two commands would share a key");
      }
      if (trial.Count() == TKeyTable::MostKeys) {
        return RefuseLine(line, number, "the table is full");
      }
      lineOf[trial.Count()] = number;
      if (!trial.Add(key, modifiers | (command.Modifiers & TKeyTable::WindowWide), command.Id)) {
        return RefuseLine(line, number, "the platform made no table");
      }
    }
  }
  const int given = trial.Count();
  for (int index = 0; index < count && at(commands, index, command); ++index) {
    if ((named[index / 8] & (1u << (index % 8))) || command.Id == 0 || command.Key == 0) continue;
    const int other = EntryWith(trial, command.Key, command.Modifiers);
    if (other >= 0 && other < given) {
      return RefuseLine(line, lineOf[other], "two commands would share a key");
    }
    if (other >= 0 || trial.Count() == TKeyTable::MostKeys ||
        !trial.Add(command.Key, command.Modifiers, command.Id)) {
      SetLastError(ERROR_INVALID_DATA);
      return Refuse("ReadKeyText", "the commands' own keys cannot all be");
    }
  }
  keys.Swap(trial);
  return true;
}

bool WriteKeyText(const TKeyTable& keys, const void* commands, int count, KeyCommandAt at,
                  TText& text) {
  Writer measure{nullptr, 0};
  if (!WriteLines(keys, commands, count, at, measure)) return false;
  char* const made = new char[measure.at + 1];
  Writer writer{made, measure.at};
  WriteLines(keys, commands, count, at, writer);
  made[measure.at] = '\0';
  text = TText(made, measure.at);
  delete[] made;
  return true;
}

}  // namespace MenuDemo
