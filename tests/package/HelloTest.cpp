// Hello.exe, the README's example, built from its text as a user builds it
// (against the installed package, with the toolchain file installed with
// it; tools/build-examples builds it before the tests run), run as a
// process of its own: its caption and class name arrive whole in Cyrillic,
// which only the manifest's UTF-8 code page brings through the layer's
// ANSI calls, the manifest names the program, and closing the window ends
// it with 0.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ProgramRun.h"
#include "TestWindows.h"

namespace {

// "Привет, мир" ("Hello, world"), as UTF-16: no code page in between.
const wchar_t Caption[] = L"\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440";

std::string ProgramPath() {
  return BesideThisExecutable("..\\examples-hello\\bin\\Hello.exe");
}

// The program's manifest, RT_MANIFEST 1, as text; empty when it has none.
std::string ManifestOf(const std::string& file) {
  const HMODULE module = LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return std::string();
  std::string text;
  if (const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
    if (const HGLOBAL loaded = LoadResource(module, found)) {
      text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
  }
  FreeLibrary(module);
  return text;
}

TEST(HelloTest, ShowsItsCyrillicCaptionAndEndsWithZeroWhenClosed) {
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(ProgramPath().c_str()))
      << ProgramPath() << " is missing: tools/build-examples builds it (make test runs it)";
  const std::string manifest = ManifestOf(ProgramPath());
  EXPECT_NE(std::string::npos, manifest.find("name=\"Hello\" version=\"1.0.0.0\"")) << manifest;

  ProgramRun run(ProgramPath());
  ASSERT_TRUE(run.Started()) << "error " << run.StartError();
  const HWND window = run.WaitForWindow(nullptr);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(Caption, WideCaptionOf(window));
  EXPECT_EQ(Caption, WideClassNameOf(window));

  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, run.WaitForExit());
}

}  // namespace
