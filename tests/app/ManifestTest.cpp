// The application manifest and the version resource, read back from the
// built MenuDemo.exe; and what the manifest does to a program that carries
// it: this test program is built with the same resource script.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "TestWindows.h"
#include "Version.h"

namespace {

const char ProgramFile[] = "MenuDemo.exe";

// The program file's resource of that type and name, as bytes; empty when
// it has none.
std::string ResourceOf(const std::string& file, LPCSTR type, LPCSTR name) {
  const HMODULE module = LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return std::string();
  std::string bytes;
  if (const HRSRC found = FindResourceA(module, name, type)) {
    if (const HGLOBAL loaded = LoadResource(module, found)) {
      bytes.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
  }
  FreeLibrary(module);
  return bytes;
}

// One element of the manifest: its attributes as written and its text.
struct Element {
  std::string attributes;
  std::string text;
};

// Every element with that tag, in order. The manifest is plain enough
// (no comments inside tags, no CDATA) for a scan by hand.
std::vector<Element> ElementsNamed(const std::string& xml, const std::string& tag) {
  std::vector<Element> found;
  const std::string open = "<" + tag;
  for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    const size_t nameEnd = at + open.size();
    if (nameEnd >= xml.size() ||
        (xml[nameEnd] != ' ' && xml[nameEnd] != '>' && xml[nameEnd] != '/' &&
         !std::isspace(static_cast<unsigned char>(xml[nameEnd])))) {
      continue;  // a longer tag that starts the same
    }
    const size_t close = xml.find('>', nameEnd);
    if (close == std::string::npos) break;
    Element element;
    const bool empty = xml[close - 1] == '/';
    element.attributes = xml.substr(nameEnd, close - nameEnd - (empty ? 1 : 0));
    if (!empty) {
      const size_t end = xml.find("</" + tag + ">", close);
      if (end != std::string::npos) element.text = xml.substr(close + 1, end - close - 1);
    }
    found.push_back(element);
  }
  return found;
}

// The value of an attribute in an element's attribute text; empty if absent.
std::string Attribute(const Element& element, const std::string& name) {
  const std::string key = " " + name + "=\"";
  std::string attributes = element.attributes;
  std::replace_if(
      attributes.begin(), attributes.end(),
      [](char c) { return std::isspace(static_cast<unsigned char>(c)); }, ' ');
  const size_t at = attributes.find(key);
  if (at == std::string::npos) return std::string();
  const size_t start = at + key.size();
  return attributes.substr(start, attributes.find('"', start) - start);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Each declaration: its element, its namespace and its text.
struct SettingCase {
  const char* tag;
  const char* space;
  const char* text;
};

TEST(ManifestTest, ProgramDeclaresUtf8DpiAwarenessSupportedSystemsAndCommonControls6) {
  const std::string manifest =
      ResourceOf(BesideThisExecutable(ProgramFile), MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
  ASSERT_FALSE(manifest.empty()) << "no RT_MANIFEST 1 in " << ProgramFile;

  const SettingCase settings[] = {
      {"activeCodePage", "http://schemas.microsoft.com/SMI/2019/WindowsSettings", "UTF-8"},
      // Per-monitor v2 first, then the systems that know only per-monitor.
      {"dpiAwareness", "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
       "PerMonitorV2, PerMonitor"},
      // Read by the systems before those: per-monitor where they have it,
      // else system-wide.
      {"dpiAware", "http://schemas.microsoft.com/SMI/2005/WindowsSettings", "true/pm"},
  };
  for (const SettingCase& row : settings) {
    SCOPED_TRACE(row.tag);
    const std::vector<Element> found = ElementsNamed(manifest, row.tag);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(row.space, Attribute(found[0], "xmlns"));
    EXPECT_EQ(row.text, found[0].text);
  }

  // Windows 7, 8, 8.1, and 10 and 11, which share one identifier.
  const std::set<std::string> systems = {
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};
  std::set<std::string> declared;
  for (const Element& os : ElementsNamed(manifest, "supportedOS"))
    declared.insert(Lower(Attribute(os, "Id")));
  EXPECT_EQ(systems, declared);
  const std::vector<Element> compatibility = ElementsNamed(manifest, "compatibility");
  ASSERT_EQ(1u, compatibility.size());
  EXPECT_EQ("urn:schemas-microsoft-com:compatibility.v1", Attribute(compatibility[0], "xmlns"));

  const std::vector<Element> dependencies = ElementsNamed(manifest, "dependentAssembly");
  ASSERT_EQ(1u, dependencies.size());
  const std::vector<Element> identity = ElementsNamed(dependencies[0].text, "assemblyIdentity");
  ASSERT_EQ(1u, identity.size());
  EXPECT_EQ("win32", Attribute(identity[0], "type"));
  EXPECT_EQ("Microsoft.Windows.Common-Controls", Attribute(identity[0], "name"));
  EXPECT_EQ("6.0.0.0", Attribute(identity[0], "version"));
  EXPECT_EQ("6595b64144ccf1df", Attribute(identity[0], "publicKeyToken"));
  // One manifest for the 32-bit and the 64-bit build.
  EXPECT_EQ("*", Attribute(identity[0], "processorArchitecture"));

  // The program's own identity carries the version of the version resource.
  const std::vector<Element> identities = ElementsNamed(manifest, "assemblyIdentity");
  ASSERT_EQ(2u, identities.size());
  EXPECT_EQ("MenuDemo", Attribute(identities[0], "name"));
  EXPECT_EQ(std::string(MENUDEMO_VERSION_TEXT) + ".0", Attribute(identities[0], "version"));
}

// This program carries the same manifest: its ANSI calls carry UTF-8, and
// the common controls it loads are version 6, from the side-by-side store.
TEST(ManifestTest, AProgramWithTheManifestRunsInUtf8WithCommonControls6) {
  EXPECT_EQ(static_cast<UINT>(CP_UTF8), GetACP());

  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES;
  ASSERT_TRUE(InitCommonControlsEx(&controls));
  const HMODULE loaded = GetModuleHandleA("comctl32.dll");
  ASSERT_NE(nullptr, loaded);
  char path[MAX_PATH * 3] = {};
  ASSERT_GT(GetModuleFileNameA(loaded, path, sizeof path), 0u);
  const std::string where = Lower(path);
  SCOPED_TRACE(where);
  EXPECT_NE(std::string::npos, where.find("\\winsxs\\"));
  EXPECT_NE(std::string::npos,
            where.find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."));
}

// The description the version resource carries is project()'s, never empty.
static_assert(sizeof(MENUDEMO_DESCRIPTION) > 1, "project() gives the program a description");

// The version resource: the product's name, its description and the
// version that CMake's project() gives, in the fixed part and as text.
TEST(ManifestTest, VersionResourceNamesTheProductAndItsVersion) {
  const std::string file = BesideThisExecutable(ProgramFile);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(file.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(sizeof *fixed, length);
  EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
  EXPECT_EQ(static_cast<DWORD>(MAKELONG(MENUDEMO_VERSION_MINOR, MENUDEMO_VERSION_MAJOR)),
            fixed->dwFileVersionMS);
  EXPECT_EQ(static_cast<DWORD>(MAKELONG(0, MENUDEMO_VERSION_PATCH)), fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
  EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
  EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);

  // U.S. English, Unicode.
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_EQ(2 * sizeof(WORD), length);
  EXPECT_EQ(0x0409, translation[0]);
  EXPECT_EQ(1200, translation[1]);

  const struct {
    const char* name;
    std::string value;
  } strings[] = {
      {"ProductName", "MenuDemo"},
      {"FileDescription", MENUDEMO_DESCRIPTION},
      {"FileVersion", MENUDEMO_VERSION_TEXT},
      {"ProductVersion", MENUDEMO_VERSION_TEXT},
  };
  for (const auto& row : strings) {
    SCOPED_TRACE(row.name);
    char* text = nullptr;
    const std::string key = std::string("\\StringFileInfo\\040904B0\\") + row.name;
    ASSERT_TRUE(
        VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&text), &length));
    EXPECT_EQ(row.value, std::string(text));
  }
}

}  // namespace
