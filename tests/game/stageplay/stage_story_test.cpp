// One stage played from its first walker to the next stage, as a player would: the only
// way through is turning the background red before the first walker meets the red wall.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/scenes/templates/color_templates.h"
#include "game/scenes/templates/stage_play_templates.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/goal.h"
#include "game/stageplay/main_manager.h"
#include "game/stageplay/ui_star_people.h"
#include "game/walkers/walker_templates.h"
#include "tests/game/stageplay/stage_play_test_support.h"
#include "tests/support/test_stage.h"

namespace {

using game::GameState;
using game::MainManager;
using stage_play_test::FindComponent;
using stage_play_test::Tap;
using testing_support::GameFixture;

constexpr glm::vec2 kPressAt{-2.0f, 2.5f};  // open playfield, above the floor
constexpr double kChangeAt = 1.0;           // seconds in; the first walker meets the wall at ~3 s

struct StoryStage {
  StoryStage() : fixture({{game::prefs::kNowPlayingStage, 1}, {game::prefs::kMaxPlayingStage, 1}}) {
    fixture.World().RegisterScene("Stage1", [](engine::World& w) {
      testing_support::BuildTestStage(w, game::PeopleTemplate());
    });
    fixture.Load("Stage1");
    fixture.Step();
  }

  glm::vec2 Screen(glm::vec2 inputWorld) {
    auto* camera = engine::render::Camera::Main(fixture.World());
    return glm::vec2(camera->WorldToScreenPoint({inputWorld, 0.0f}));
  }

  // Press on the playfield, drag into the ring's sector of `inputColor`, release.
  void ChangeBackgroundTo(int inputColor) {
    glm::vec2 offset{0.0f};
    for (int step = 0; step < 64; ++step) {
      const float angle = float(step) * 6.2831853f / 64.0f;
      const glm::vec2 candidate =
          0.75f * game::kColorRingScale * glm::vec2(std::sin(angle), std::cos(angle));
      if (game::RingSectorAt(candidate, game::kColorRingScale, 8) == inputColor) {
        offset = candidate;
        break;
      }
    }
    ASSERT_NE(offset, glm::vec2(0.0f)) << "no sector of colour " << inputColor;
    const int frame = fixture.NextInputFrame();
    fixture.Script().Drag(frame, Screen(kPressAt), Screen(kPressAt + offset), 6);
    fixture.Step(8);
  }

  game::Goal& Goal() { return *FindComponent<game::Goal>(fixture.World(), "Goal"); }
  game::ColorCircleControllerNoInst& Controller() {
    return *FindComponent<game::ColorCircleControllerNoInst>(fixture.World(),
                                                             "Color Circle Controller");
  }

  // Plays on until the stage waits for the tap to the next one, or the time is up.
  void PlayOn(double inputSeconds) {
    for (int i = 0; i < int(inputSeconds * 60.0) && MainManager::gameState != GameState::NEXT_STAGE;
         ++i)
      fixture.Step();
  }

  GameFixture fixture;
};

TEST(StageStory, TurningTheWallsColourInTimeClearsWithThreeStarsAndOpensTheNextStage) {
  StoryStage stage;
  stage.fixture.RunFor(kChangeAt);
  stage.ChangeBackgroundTo(testing_support::kTestStageWallColor);
  EXPECT_EQ(stage.Controller().GetBackGroundColor(), testing_support::kTestStageWallColor);
  EXPECT_FALSE(stage.fixture.World().Find("Wall"));  // hidden with the background's colour

  stage.PlayOn(20.0);
  ASSERT_EQ(MainManager::gameState, GameState::NEXT_STAGE);
  EXPECT_EQ(stage.Goal().exitPeopleCount, 3);
  EXPECT_EQ(FindComponent<game::UIStarPeople>(stage.fixture.World(), "Star People")->starCount, 3);
  EXPECT_EQ(stage.fixture.Store().GetInt(game::prefs::StageGetStarKey(1), -1), 3);
  EXPECT_EQ(stage.fixture.Store().GetInt(game::prefs::kNowPlayingStage, -1), 2);
  EXPECT_EQ(stage.fixture.Store().GetInt(game::prefs::kMaxPlayingStage, -1), 2);

  Tap(stage.fixture, stage.Screen(kPressAt));
  stage.fixture.Step();
  EXPECT_EQ(stage.fixture.World().ActiveSceneName(), "Stage2");
}

TEST(StageStory, LeftAloneTheWalkersTurnAtTheWallAndNoneArrives) {
  StoryStage stage;
  stage.PlayOn(20.0);
  EXPECT_EQ(MainManager::gameState, GameState::INGAME);
  EXPECT_EQ(stage.Goal().exitPeopleCount, 0);
  EXPECT_EQ(stage.Controller().GetLivingPeople(), 0);
  EXPECT_EQ(FindComponent<game::UIStarPeople>(stage.fixture.World(), "Star People")->starCount, 0);
  EXPECT_EQ(stage.fixture.Store().GetInt(game::prefs::StageGetStarKey(1), -1), 0);

  Tap(stage.fixture, stage.Screen(kPressAt));
  stage.fixture.Step();
  EXPECT_EQ(stage.fixture.World().ActiveSceneName(), "Stage1");
}

}  // namespace
