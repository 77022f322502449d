// Long runs of the program's own commands in-process: many Test! commands
// among check and radio selections, with the menus compared against an
// independent model and the process's handles and memory measured.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>

#include <MenuDemo/StandardCommands.h>

#include "DemoMenus.h"
#include "DestroyMenuCounter.h"
#include "HandleCallCounter.h"
#include "ProgramUnderTest.h"
#include "ProgramWindow.h"
#include "StormMessages.h"

using namespace MenuDemo;

namespace {

// Each Test! costs Wine a frame recalculation for DrawMenuBar (about 4 ms
// here): the default run takes well under a minute, `make soak` ten times it.
constexpr int TestCommandsPerScale = 10000;
constexpr std::uint32_t SoakSeed = 0x50A4u;
// Wine's own heap use may move a little; a leak per command would not stay
// inside this over thousands of commands.
constexpr std::size_t MemoryGrowthBound = 2u << 20;
constexpr int CheckEvery = 1000;
constexpr int ProgramMenuCount = 4;  // the bar, File, Help, Option
// The right-click menu, in no bar: its object destroys it at the end.
constexpr int ContextMenuCount = 1;

// Selections the soak interleaves with Test!: the two checks, the radio group.
constexpr UINT MarkCommands[] = {Option1Command, Option2Command, AlphaCommand, BetaCommand,
                                 GammaCommand};

TEST(Soak, TestCommandsAmongMarksKeepMenusHandlesAndMemory) {
  const int testCommands = TestCommandsPerScale * SoakScale();
  HandleCallCounter handles;
  DestroyMenuCounter destroyed;
  ASSERT_TRUE(handles.Installed());
  ASSERT_TRUE(destroyed.Installed());
  ProgramWindow program;
  const HWND window = program.handle;
  ASSERT_NE(window, nullptr);
  const std::vector<HMENU> menus = ProgramMenus(window);
  ASSERT_EQ(LiveMenus(menus), ProgramMenuCount);
  const int createdAtStart = handles.MenusCreated();
  EXPECT_EQ(createdAtStart, ProgramMenuCount + ContextMenuCount);
  const HMENU context = ContextMenu->Menu;

  std::mt19937 random(SoakSeed);
  OptionModel model;
  std::string divergence;
  int sent = 0;
  int toggles = 0;

  const ProcessFigures before = ReadFigures();
  const auto started = std::chrono::steady_clock::now();
  while (toggles < testCommands && divergence.empty()) {
    // Half Test!, half a mark, so the drop-down goes in and out of the bar
    // with its marks changing on both sides.
    const std::uint32_t pick = random() % 10;
    const UINT id = pick < 5 ? static_cast<UINT>(TestCommand) : MarkCommands[pick - 5];
    SendMessageA(window, WM_COMMAND, id, 0);
    model.Apply(id, 0);
    ++sent;
    if (id == TestCommand) ++toggles;
    if (sent % CheckEvery == 0) divergence = Divergence(window, model);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const ProcessFigures after = ReadFigures();

  std::printf("[soak] %d Test! toggles soaked among %d commands in %.1f s\n", toggles, sent,
              seconds);
  std::printf(
      "[soak] menu handles during the soak: %d created, %d destroyed; %d of %d known handles "
      "live\n",
      handles.MenusCreated() - createdAtStart, destroyed.TotalCalls(), LiveMenus(menus),
      ProgramMenuCount);
  PrintFigures("[soak] after start-up", before);
  PrintFigures("[soak] after the soak", after);
  std::fflush(stdout);

  ASSERT_EQ(divergence, "") << "after " << sent << " commands";
  EXPECT_EQ(Divergence(window, model), "");
  EXPECT_EQ(LiveMenus(menus), ProgramMenuCount);
  EXPECT_EQ(GetMenu(window), menus[0]);
  EXPECT_EQ(handles.MenusCreated(), createdAtStart);
  EXPECT_EQ(destroyed.TotalCalls(), 0)
      << "taking the drop-down out of the bar must never destroy it";
  if (GuiObjectsCounted(before)) {
    EXPECT_EQ(after.userObjects, before.userObjects);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
  } else {
    std::printf("[soak] %s\n", GuiObjectsNotCounted);
  }
  EXPECT_EQ(after.liveBlocks, before.liveBlocks);
  EXPECT_EQ(after.liveBytes, before.liveBytes);
  EXPECT_LT(after.privateBytes, before.privateBytes + MemoryGrowthBound);

  // Exit ends every handle exactly once: the bar with the drop-downs in it
  // by the platform, an Option drop-down out of the bar and the right-click
  // menu by their objects.
  const bool optionOut = !model.shown;
  program.Exit();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(LiveMenus(menus), 0);
  EXPECT_FALSE(IsMenu(context));
  EXPECT_EQ(destroyed.CallsFor(menus[3]), optionOut ? 1 : 0);
  EXPECT_EQ(destroyed.CallsFor(context), 1);
  EXPECT_EQ(destroyed.TotalCalls(), (optionOut ? 1 : 0) + ContextMenuCount);
  EXPECT_EQ(destroyed.DeadHandleCalls(), 0);
  EXPECT_EQ(destroyed.MaxCallsPerHandle(), 1);
  std::printf(
      "[soak] after Exit: %d menu handles created in all, %d destroyed (%d by DestroyMenu, the "
      "rest "
      "with the bar), %d DestroyMenu calls on dead handles\n",
      handles.MenusCreated(), ProgramMenuCount - LiveMenus(menus), destroyed.TotalCalls(),
      destroyed.DeadHandleCalls());
  PrintFigures("[soak] after Exit", ReadFigures());
}

}  // namespace
