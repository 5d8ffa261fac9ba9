// The shipped stages: each loads, survives export and load unchanged, and is cleared with
// three stars by its shipped replay, the same way every time and at any speed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "game/colorlayers/color_model.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "game/stagedata/stage_file.h"
#include "game/stagedata/stage_load_manager.h"
#include "game/stagedata/stage_save_manager.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/main_manager.h"
#include "tests/game/stagedata/stage_test_support.h"

namespace game {
namespace {

using stage_data_test::PlayStage;
using stage_data_test::SceneOf;
using stage_data_test::ShippedReplay;
using stage_data_test::ShippedStageNumbers;
using testing_support::GameFixture;

// Reads and parses the stage resource afresh on each call. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value; after a failed parse the caller goes on with
// whatever `read.file` holds.
stagefile::StageFile ShippedFile() {
  const engine::text::TextResult text = engine::text::ReadTextResource(kStageFileResource);
  EXPECT_TRUE(text) << text.error;
  stagefile::StageReadResult read = stagefile::ReadStageFile(text.text);
  EXPECT_TRUE(read.Ok()) << read.error->ToString();
  return read.file;
}

TEST(ShippedStagesTest, EveryStageFitsTheViewAndKeepsToTheLimits) {
  const stagefile::StageFile file = ShippedFile();
  const std::vector<int> numbers = ShippedStageNumbers();
  // `numbers.back()` below is undefined on an empty vector, so the test has to stop here.
  ASSERT_FALSE(numbers.empty());
  // "TotalStage" is the highest stage written so far, and no stage lies beyond the last.
  EXPECT_EQ(file.stageMax, numbers.back());
  EXPECT_LT(file.stageMax, kStageCount);
  for (int n : numbers) {
    SCOPED_TRACE(n);
    // Stage numbers start at 1 and records at 0, so stage 5 is `stageData[4]`.
    const stagefile::StageData& stage = file.stageData[size_t(n - 1)];
    ASSERT_FALSE(stage.stageObject.empty());
    EXPECT_LE(stage.enterPeopleMax, 10);
    // Together these lines demand 1 <= x <= y <= z <= enterPeopleMax <= 10, so the highest star
    // count never asks for more walkers than the stage sends in.
    EXPECT_LE(stage.stageStarPeople.x, stage.stageStarPeople.y);
    EXPECT_LE(stage.stageStarPeople.y, stage.stageStarPeople.z);
    EXPECT_LE(stage.stageStarPeople.z, stage.enterPeopleMax);
    EXPECT_GE(stage.stageStarPeople.x, 1);
    // The 16 x 9 view: x from -8 to 8, y from -4.5 to 4.5, and walkers die below -5.6.
    auto inView = [](glm::vec3 inputPoint) {
      // The edges count as inside, and z is not looked at.
      return inputPoint.x >= -8.0f && inputPoint.x <= 8.0f && inputPoint.y >= -4.5f &&
             inputPoint.y <= 4.5f;
    };
    EXPECT_TRUE(inView(stage.entrancePosition));
    EXPECT_TRUE(inView(stage.goalPosition));
    for (const stagefile::StageObject& element : stage.stageObject) {
      EXPECT_TRUE(element.templateName == kCubeTemplate || element.templateName == kPillerTemplate);
      EXPECT_TRUE(element.tagName == "Untagged" || ColorIndexFromName(element.tagName) >= 0)
          << element.tagName;
      // Two opposite corners are enough, because the view is an axis-aligned rectangle. The box is
      // taken without its rotation: scale 4 x 1 at (0, -3) is checked from (-2, -3.5) to (2,
      // -2.5).
      const glm::vec3 half = element.scale * 0.5f;
      EXPECT_TRUE(inView(element.position - half) && inView(element.position + half))
          << element.tagName << " at " << element.position.x << ", " << element.position.y;
    }
  }
}

TEST(ShippedStagesTest, EveryStageSurvivesExportAndLoadUnchanged) {
  const stagefile::StageFile file = ShippedFile();
  // The process id keeps test processes that run at the same time out of each other's directory.
  const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                          ("chromawalk_round_trip-" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left behind.
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  for (int n : ShippedStageNumbers()) {
    SCOPED_TRACE(n);
    GameFixture fixture;
    stage_data_test::RegisterFileStages(fixture);
    fixture.Load(SceneOf(n));
    fixture.Step();
    auto* saver =
        fixture.World().CreateObject("Stage Save Manager")->AddComponent<StageSaveManager>();
    // Must be set before `DoSave`, since the export is read back from this directory.
    saver->saveDirectory = directory;
    ASSERT_TRUE(saver->DoSave()) << saver->saveError;

    const engine::text::TextResult exported =
        engine::text::ReadTextFile(directory / ("Stage" + std::to_string(n) + ".csv"), "Shift_JIS");
    ASSERT_TRUE(exported) << exported.error;
    // The export is a single block, and the reader refuses value keys before a "TotalStage" line.
    // The stage's own number is the smallest total that admits it: for stage 3, "TotalStage,3"
    // makes the valid range 1..3.
    const stagefile::StageReadResult read =
        stagefile::ReadStageFile("TotalStage," + std::to_string(n) + "\n" + exported.text);
    ASSERT_TRUE(read.Ok()) << read.error->ToString();
    // Compares whole records, so a field the exporter drops or rounds shows up here.
    EXPECT_EQ(read.file.stageData[size_t(n - 1)], file.stageData[size_t(n - 1)]);
  }
  std::filesystem::remove_all(directory);
}

// The course ends at the last stage: its replay clears it, and the tap after the result opens
// the ending.
TEST(ShippedStagesTest, TheLastStageLeadsOnToTheEnding) {
  const std::vector<int> numbers = ShippedStageNumbers();
  // `empty()` is tested first because `back()` needs an element.
  if (numbers.empty() || numbers.back() != kLastStage)
    GTEST_SKIP() << "the stage file does not reach stage " << kLastStage << " yet";
  GameFixture fixture(
      {{prefs::kNowPlayingStage, kLastStage}, {prefs::kMaxPlayingStage, kLastStage}});
  stage_data_test::RegisterFileStages(fixture);
  fixture.Load(SceneOf(kLastStage));
  AddReplayPlayer(fixture.World(), ShippedReplay(kLastStage));
  const StageOutcome outcome = PlayUntilFinished(fixture.World(), stage_data_test::kFrameLimit);
  // An ASSERT, because the tap below only means something once the stage has reached this state.
  ASSERT_EQ(outcome.state, GameState::NEXT_STAGE);
  EXPECT_EQ(outcome.stars, 3);
  // The tap is scripted for the next input frame, so it has to be queued before the `Step` that
  // plays that frame.
  fixture.Script().Tap(fixture.NextInputFrame(), {200.0f, 200.0f});  // away from the buttons
  fixture.Step();
  EXPECT_EQ(fixture.World().ActiveSceneName(), "EndingScene");
}

// The parameter is the stage number, counted from 1.
class ShippedReplayTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedReplayTest, ClearsWithThreeStarsAndStoresThem) {
  const int n = GetParam();
  GameFixture fixture;
  stage_data_test::RegisterFileStages(fixture);
  fixture.Load(SceneOf(n));
  AddReplayPlayer(fixture.World(), ShippedReplay(n));
  const StageOutcome outcome = PlayUntilFinished(fixture.World(), stage_data_test::kFrameLimit);
  EXPECT_EQ(outcome.stars, 3);
  EXPECT_EQ(outcome.state, GameState::NEXT_STAGE);
  // Asks the stage manager as well as the outcome, so a result that was reached but not stored
  // fails.
  EXPECT_EQ(StageManager::StageStar(n), 3);
  auto* entrance = fixture.World().Find("Entrance")->GetComponent<Entrance>();
  EXPECT_GE(outcome.out, entrance->stageStarPeople.z);
  // An upper bound and not an equality, which leaves room for walkers that are counted neither as
  // out nor as lost.
  EXPECT_LE(outcome.out + outcome.lost, entrance->enterPeopleMax);
}

TEST_P(ShippedReplayTest, PlaysTheSameEveryTimeAndAtTripleSpeed) {
  const int n = GetParam();
  const Replay replay = ShippedReplay(n);
  const StageOutcome first = PlayStage(n, replay);
  const StageOutcome second = PlayStage(n, replay);
  EXPECT_EQ(first, second);  // the frame count included, bit for bit
  // At triple speed the frame count has to differ, so the outcomes cannot be compared whole as
  // above; only stars and walker counts must agree.
  const StageOutcome fast = PlayStage(n, replay, 3.0f);
  EXPECT_EQ(fast.stars, first.stars);
  EXPECT_EQ(fast.out, first.out);
  EXPECT_EQ(fast.lost, first.lost);
  EXPECT_LT(fast.frames, first.frames);
}

// The stage teaches something: left alone, it does not give three stars.
TEST_P(ShippedReplayTest, WithoutTheIdeaThereAreNoThreeStars) {
  // An empty replay carries no input, so the stage runs untouched.
  const StageOutcome idle = PlayStage(GetParam(), Replay{});
  EXPECT_LT(idle.stars, 3);
}

// The stage list is fetched when the tests are registered, before any test body or fixture runs.
INSTANTIATE_TEST_SUITE_P(Stages, ShippedReplayTest, ::testing::ValuesIn(ShippedStageNumbers()),
                         [](const ::testing::TestParamInfo<int>& inputInfo) {
                           // Names the cases by stage number instead of position in the list, for
                           // example ".../Stage4". The names must be unique and free of
                           // punctuation.
                           return "Stage" + std::to_string(inputInfo.param);
                         });

}  // namespace
}  // namespace game
