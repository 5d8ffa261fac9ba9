#include "game/stagedata/replay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/stageplay/main_manager.h"
#include "tests/game/stagedata/stage_test_support.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using testing_support::GameFixture;

TEST(ReplayFormatTest, ReadsChoicesAndSkipsCommentsAndBlankLines) {
  const ReplayReadResult read = ReadReplay(
      "# stage 4\r\n"
      "\r\n"
      "120 6   # blue: the walkers drop\r\n"
      "  123\t0\n"
      "400 7");
  ASSERT_TRUE(read.Ok()) << read.error->ToString();
  EXPECT_EQ(read.replay.actions, (std::vector<ReplayAction>{{120, 6}, {123, 0}, {400, 7}}));
  EXPECT_TRUE(ReadReplay("").Ok());
}

TEST(ReplayFormatTest, RejectsTheWholeReplayAtTheFirstBadLine) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"# one\n120\n", 2, "<frame> <colour>"},
      {"120 8\n", 1, "ring colour"},
      {"120 -1\n", 1, "ring colour"},
      {"-5 1\n", 1, "frame"},
      {"12a 1\n", 1, "frame"},
      {"120 1 2\n", 1, "ring colour"},
      {"120 1\n\n122 2\n", 3, "less than 3 frames"},
      {"120 1\n100 2\n", 2, "less than 3 frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ReplayReadResult read = ReadReplay(c.text);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.error->line, c.line);
    EXPECT_THAT(read.error->reason, HasSubstr(c.reason));
    EXPECT_TRUE(read.replay.actions.empty());
  }
}

TEST(ReplayFormatTest, WrittenReplaysReadBack) {
  const Replay replay{{{0, 0}, {3, 7}, {1000, 4}}};
  const std::string text = WriteReplay(replay, "found by playing\nstage 9");
  EXPECT_THAT(text, HasSubstr("# found by playing\n# stage 9\n"));
  const ReplayReadResult read = ReadReplay(text);
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(read.replay, replay);
}

// The player acts through the scripted pointer: the ring opens, and the background takes
// each chosen colour in the chosen frame, every colour of the ring included.
class ReplayPlayerTest : public ::testing::Test {
 protected:
  void Open(const Replay& inputReplay, float inputSpeed = 1.0f) {
    stage_data_test::RegisterFileStages(fixture_);
    fixture_.Load("Stage1");
    player_ = AddReplayPlayer(fixture_.World(), inputReplay, inputSpeed);
    controller_ = fixture_.World()
                      .Find("Color Circle Controller")
                      ->GetComponent<ColorCircleControllerNoInst>();
  }
  GameFixture fixture_;
  ReplayPlayer* player_ = nullptr;
  ColorCircleControllerNoInst* controller_ = nullptr;
};

TEST_F(ReplayPlayerTest, EveryRingColourChangesTheBackgroundInItsFrame) {
  Replay replay;
  for (int color = 1; color <= 8; ++color) replay.actions.push_back({100 + 10 * color, color % 8});
  Open(replay);
  int frame = 0;
  for (const ReplayAction& action : replay.actions) {
    while (frame < action.frame) {
      fixture_.Step();
      ++frame;
    }
    EXPECT_NE(controller_->GetBackGroundColor(), action.color) << "before frame " << action.frame;
    fixture_.Step();  // the choice's frame
    ++frame;
    EXPECT_EQ(controller_->GetBackGroundColor(), action.color) << "in frame " << action.frame;
  }
  // Each gesture ended with a release: the ring is closed again.
  fixture_.Step(3);
  EXPECT_FALSE(controller_->_ColorCircle->ActiveSelf());
}

TEST_F(ReplayPlayerTest, AtTripleSpeedTheColourChangesWithinOneFrameOfItsGameTime) {
  const int choice = 240;
  Open(Replay{{{choice, 1}}}, 3.0f);
  double gameFrames = 0.0;
  while (controller_->GetBackGroundColor() != 1 && gameFrames < choice + 60) {
    fixture_.Step();
    gameFrames = player_->gameFrames;
  }
  EXPECT_EQ(fixture_.World().TimeScale(), 3.0f);
  // gameFrames includes the frame in which the colour changed, three game frames long: that
  // frame began at the choice's game time or less than one frame after it.
  const double began = gameFrames - 3.0;
  EXPECT_GE(began, choice - 1e-3);
  EXPECT_LT(began, choice + 3.0);
}

TEST_F(ReplayPlayerTest, TalliesWalkersThatLeaveAndWalkersThatDie) {
  // Stage 3 left alone: its wall keeps everybody from the goal and they all walk off the
  // floor's open end; opened, the green ones get out.
  stage_data_test::RegisterFileStages(fixture_);
  fixture_.Load("Stage3");
  AddReplayPlayer(fixture_.World(), Replay{});
  const StageOutcome idle = PlayUntilFinished(fixture_.World(), stage_data_test::kFrameLimit);
  EXPECT_EQ(idle.out, 0);
  EXPECT_EQ(idle.lost, 4);
  EXPECT_EQ(idle.stars, 0);

  const StageOutcome opened = stage_data_test::PlayStage(3, stage_data_test::ShippedReplay(3));
  EXPECT_EQ(opened.out, 2);
  EXPECT_EQ(opened.lost, 0);
}

}  // namespace
}  // namespace game
