// The build that traps on undefined behaviour really traps: a signed
// overflow on a value the compiler cannot see ends the process with an
// illegal instruction, and the same code without the overflow runs on.
// Built only with MENUDEMO_UBSAN, where every target of the suite carries
// -fsanitize=undefined -fsanitize-undefined-trap-on-error.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstdlib>

#include "CrashExit.h"

namespace {

// Kept out of line and fed through a volatile, so the addition happens at
// run time on a value known only then.
__attribute__((noinline)) int Increment(int value) {
  return value + 1;
}

// The exit status of a process ended by the trap's ud2.
bool EndedByIllegalInstruction(int status) {
  return static_cast<DWORD>(status) == static_cast<DWORD>(STATUS_ILLEGAL_INSTRUCTION);
}

// Runs in the death test's child, where a trap ends the process at once
// with its exception code.
void IncrementAndExit(int start) {
  ExitOnCrash();
  volatile int value = start;
  const int result = Increment(value);
  std::exit(result > start ? 0 : 2);
}

TEST(UndefinedBehaviourTrapDeathTest, SignedOverflowEndsTheProcessWithAnIllegalInstruction) {
  EXPECT_EXIT(IncrementAndExit(INT_MAX), EndedByIllegalInstruction, "");
}

TEST(UndefinedBehaviourTrapDeathTest, TheSameAdditionWithoutOverflowRunsOn) {
  EXPECT_EXIT(IncrementAndExit(INT_MAX - 1), testing::ExitedWithCode(0), "");
}

}  // namespace
