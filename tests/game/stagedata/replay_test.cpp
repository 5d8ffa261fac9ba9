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
  EXPECT_TRUE(ReadReplay("36000 3\n").Ok()) << "the last frame of a replayed stage";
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
      // Frames past the limit of a replayed stage, up to the largest integer there is.
      {"36001 1\n", 1, "the frame is not a whole number from 0 to 36000"},
      {"2147483646 1\n2147483647 2\n", 1, "from 0 to 36000"},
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

TEST_F(ReplayPlayerTest, AtTripleSpeedChoicesAFewGameFramesApartEachTakeTheirTurn) {
  // Three game frames apart, as close as a replay allows: at triple speed that is one frame
  // apart, less than a gesture lasts.
  Open(Replay{{{240, 1}, {243, 2}, {246, 3}}}, 3.0f);
  fixture_.Step();  // the stage's own background
  std::vector<int> backgrounds{controller_->GetBackGroundColor()};
  for (int frame = 0; frame < 200; ++frame) {
    fixture_.Step();
    if (controller_->GetBackGroundColor() != backgrounds.back())
      backgrounds.push_back(controller_->GetBackGroundColor());
  }
  EXPECT_EQ(backgrounds, (std::vector<int>{backgrounds.front(), 1, 2, 3}));
}

// What a replay of stage 1 looks like frame by frame: the background and whether the ring
// is open.
struct RingFrame {
  int background = 0;
  bool ringOpen = false;
  bool operator==(const RingFrame&) const = default;
};
std::vector<RingFrame> WatchRing(const Replay& inputReplay, int inputHoldFrames, int inputFrames) {
  GameFixture fixture;
  stage_data_test::RegisterFileStages(fixture);
  fixture.Load("Stage1");
  AddReplayPlayer(fixture.World(), inputReplay)->holdFrames = inputHoldFrames;
  std::vector<RingFrame> frames;
  for (int i = 0; i < inputFrames; ++i) {
    fixture.Step();
    auto* controller = fixture.World()
                           .Find("Color Circle Controller")
                           ->GetComponent<ColorCircleControllerNoInst>();
    frames.push_back({controller->GetBackGroundColor(), controller->_ColorCircle->ActiveSelf()});
  }
  return frames;
}

TEST(ReplayPlayerHoldTest, AHeldRingStaysOpenYetEveryColourChangesInItsOwnFrame) {
  // Choices as close as a replay allows, one far from the others, and one whose gesture
  // would begin just as the hold before it ends.
  const Replay replay{{{100, 1}, {103, 2}, {106, 3}, {112, 4}, {200, 5}, {222, 6}}};
  const std::vector<RingFrame> quick = WatchRing(replay, 0, 260);
  const std::vector<RingFrame> held = WatchRing(replay, 20, 260);
  auto backgrounds = [](const std::vector<RingFrame>& inputFrames) {
    std::vector<int> out;
    for (const RingFrame& f : inputFrames) out.push_back(f.background);
    return out;
  };
  EXPECT_EQ(backgrounds(held), backgrounds(quick));
  ASSERT_EQ(held[200].background, 5);  // frame 200 is the 201st step
  // Let go at once, the ring is gone two frames after the change; held, it stays.
  EXPECT_FALSE(quick[203].ringOpen);
  for (int frame = 201; frame < 215; ++frame) EXPECT_TRUE(held[size_t(frame)].ringOpen) << frame;
  EXPECT_EQ(held[222].background, 6);
  EXPECT_FALSE(held[250].ringOpen);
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
