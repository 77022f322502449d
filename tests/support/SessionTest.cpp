// The Wine session the tests run in: a program that crashes ends at once
// with its exception code, instead of waiting for a debugger and its crash
// dialog, which nobody answers on the private screen, until its time limit.
#include <gtest/gtest.h>

#include <windows.h>

#include "ProgramRun.h"
#include "TestWindows.h"

namespace {

// Far beyond the moment a crash takes to end a process, and far below the
// limit CTest gives this test: a program still there by then is held by a
// debugger.
constexpr DWORD CrashEndMilliseconds = 60000;

TEST(Session, AProgramThatCrashesEndsWithItsExceptionCode) {
  ProgramRun crash(BesideThisExecutable("CrashingProgram.exe"));
  ASSERT_TRUE(crash.Started()) << "error " << crash.StartError();
  const long exitCode = crash.WaitForExit(CrashEndMilliseconds);
  ASSERT_FALSE(crash.Running()) << "the crashed program is still there after "
                                << CrashEndMilliseconds << " ms: a debugger holds it";
  EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), static_cast<DWORD>(exitCode));
}

}  // namespace
