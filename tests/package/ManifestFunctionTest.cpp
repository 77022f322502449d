// A program that takes MenuDemo's manifest the way a user's program does,
// through menudemo_add_manifest: this test program (see CMakeLists.txt
// here). Its ANSI calls carry UTF-8, so a window object's Cyrillic caption
// reaches the window whole, read back in this process through the wide
// calls; and the manifest carries the name, version and description the
// function was given, the description's reserved characters escaped.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include <MenuDemo/TSDIMainWindow.h>

#include "TestWindows.h"

namespace {

// "Привет, мир" ("Hello, world") in UTF-8, and as UTF-16: no code page in
// between either.
const char Utf8Caption[] =
    "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, \xd0\xbc\xd0\xb8\xd1\x80";
const wchar_t WideCaption[] = L"\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440";

// This program's own manifest, RT_MANIFEST 1, as text.
std::string OwnManifest() {
  std::string text;
  if (const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
    if (const HGLOBAL loaded = LoadResource(nullptr, found)) {
      text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, found));
    }
  }
  return text;
}

TEST(ManifestFunctionTest, AWindowObjectsCyrillicCaptionReachesTheWindowWhole) {
  EXPECT_EQ(static_cast<UINT>(CP_UTF8), GetACP());

  // On the heap, and not deleted here: the window deletes its object.
  auto* window = new MenuDemo::TSDIMainWindow(nullptr, Utf8Caption);
  ASSERT_TRUE(window->CreateAndShow());
  const HWND handle = window->Handle;
  EXPECT_EQ(WideCaption, WideCaptionOf(handle));
  EXPECT_EQ(WideCaption, WideClassNameOf(handle));
  EXPECT_EQ(Utf8Caption, CaptionOf(handle));
  EXPECT_TRUE(DestroyWindow(handle));
}

TEST(ManifestFunctionTest, TheManifestNamesTheProgramAsTheFunctionWasTold) {
  const std::string manifest = OwnManifest();
  ASSERT_FALSE(manifest.empty()) << "no RT_MANIFEST 1 in this program";
  EXPECT_NE(std::string::npos, manifest.find("name=\"ManifestFunctionTests\" version=\"2.5.0.0\""))
      << manifest;
  EXPECT_NE(std::string::npos,
            manifest.find("<description>Checks &amp; &lt;balances&gt;</description>"))
      << manifest;
  EXPECT_NE(std::string::npos, manifest.find(">UTF-8</activeCodePage>")) << manifest;
}

}  // namespace
