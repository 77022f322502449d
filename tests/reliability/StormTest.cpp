// A storm of seeded messages sent to the program's own window in-process.
// The menus must come out as the model of the commands in the storm says,
// with no crash, no handle or GDI object lost and the heap back where it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include <MenuDemo/StandardCommands.h>

#include "DemoMenus.h"
#include "DestroyMenuCounter.h"
#include "HandleCallCounter.h"
#include "ProgramUnderTest.h"
#include "ProgramWindow.h"
#include "StormMessages.h"

using namespace MenuDemo;

namespace {

constexpr int MessagesPerScale = 200000;
constexpr std::uint32_t DefaultStormSeed = 20240613u;
constexpr int CheckEvery = 20000;
constexpr std::size_t MemoryGrowthBound = 2u << 20;

// Every identifier of the program except Exit and About, which the
// generator keeps out of menu selections anyway.
const std::vector<UINT> ProgramCommands = {
    TestCommand,  Option1Command,     Option2Command,     AlphaCommand, BetaCommand,
    GammaCommand, FirstSeparatorId,   SecondSeparatorId,  FileMenuId,   HelpMenuId,
    OptionMenuId, CrossBitmapCommand, CircleBitmapCommand};

// The storm comes in parts, each a storm of its own on a fresh program
// window with the next seed, so that the parts can run side by side.
constexpr int StormParts = 4;

class Storm : public testing::TestWithParam<int> {};

TEST_P(Storm, SeededMessagesLeaveMenusAsTheCommandsImply) {
  const std::uint32_t seed = StormSeed(DefaultStormSeed) + static_cast<std::uint32_t>(GetParam());
  const int total = MessagesPerScale / StormParts * SoakScale();
  const std::string trace = "storm seed " + std::to_string(seed) +
                            " (set MENUDEMO_STORM_SEED to it to replay, as part 0)";
  SCOPED_TRACE(trace);
  std::printf("[storm] seed %lu, %d messages\n", static_cast<unsigned long>(seed), total);
  std::fflush(stdout);

  ProgramWindow program;
  const HWND window = program.handle;
  ASSERT_NE(window, nullptr);
  const std::vector<HMENU> menus = ProgramMenus(window);
  HandleCallCounter handles;
  DestroyMenuCounter counter;
  ASSERT_TRUE(handles.Installed());
  ASSERT_TRUE(counter.Installed());
  OptionModel model;
  std::string divergence;
  int survived = 0;
  int commands = 0;
  int erasures = 0;

  const ProcessFigures before = ReadFigures();
  const auto started = std::chrono::steady_clock::now();
  const HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  {
    StormGenerator storm(seed, window, dc, ProgramCommands);
    while (survived < total && divergence.empty() && IsWindow(window)) {
      const StormMessage message = storm.Next();
      SendMessageA(window, message.Msg, message.WParam, message.LParam);
      if (message.Msg == WM_COMMAND) {
        model.Apply(message.WParam, message.LParam);
        ++commands;
      }
      if (message.Msg == WM_ERASEBKGND) ++erasures;
      ++survived;
      if (survived % CheckEvery == 0) divergence = Divergence(window, model);
    }
  }
  ReleaseDC(window, dc);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const ProcessFigures after = ReadFigures();

  std::printf(
      "[storm] %d messages survived (%d WM_COMMAND, %d WM_ERASEBKGND) in %.1f s; Option %s at the "
      "end\n",
      survived, commands, erasures, seconds, model.shown ? "in the bar" : "out of the bar");
  std::printf(
      "[storm] handles during the storm: %d menus created, %d destroyed; %d brushes created, %d "
      "GDI "
      "objects deleted\n",
      handles.MenusCreated(), counter.TotalCalls(), handles.BrushesCreated(),
      handles.ObjectsDeleted());
  PrintFigures("[storm] before", before);
  PrintFigures("[storm] after", after);
  std::fflush(stdout);

  ASSERT_TRUE(IsWindow(window)) << "the window died after " << survived << " messages";
  ASSERT_EQ(divergence, "") << "after " << survived << " messages";
  EXPECT_EQ(survived, total);
  EXPECT_EQ(Divergence(window, model), "");
  EXPECT_EQ(LiveMenus(menus), 4);
  EXPECT_EQ(counter.TotalCalls(), 0);
  EXPECT_EQ(handles.MenusCreated(), 0);
  // One brush per erase, each deleted again.
  EXPECT_EQ(handles.BrushesCreated(), erasures);
  EXPECT_EQ(handles.ObjectsDeleted(), handles.BrushesCreated());
  if (GuiObjectsCounted(before)) {
    EXPECT_EQ(after.userObjects, before.userObjects);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects)
        << "WM_ERASEBKGND must delete the brush it makes";
  } else {
    std::printf("[storm] %s\n", GuiObjectsNotCounted);
  }
  EXPECT_EQ(after.liveBlocks, before.liveBlocks);
  EXPECT_EQ(after.liveBytes, before.liveBytes);
  EXPECT_LT(after.privateBytes, before.privateBytes + MemoryGrowthBound);

  // The Option drop-down out of the bar and the right-click menu, in no bar,
  // are their objects' to destroy; the rest go with the bar.
  const bool optionOut = !model.shown;
  const HMENU context = ContextMenu->Menu;
  program.Exit();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(LiveMenus(menus), 0);
  EXPECT_FALSE(IsMenu(context));
  EXPECT_EQ(counter.CallsFor(context), 1);
  EXPECT_EQ(counter.TotalCalls(), (optionOut ? 1 : 0) + 1);
  EXPECT_EQ(counter.DeadHandleCalls(), 0);
}

INSTANTIATE_TEST_SUITE_P(Storm, Storm, testing::Range(0, StormParts));

}  // namespace
