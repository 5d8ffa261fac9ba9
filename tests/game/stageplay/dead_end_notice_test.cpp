// A stage can come to a dead end: every walker released and gone, fewer out than the
// first star needs. The stage says so and points at the retry button.
#include "game/stageplay/dead_end_notice.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/image.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/services/game_state.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/ui_star_people.h"
#include "tests/game/stageplay/stage_play_test_support.h"

namespace {

using stage_play_test::FindAny;
using stage_play_test::FindComponent;
using testing_support::GameFixture;

bool MessageShown(GameFixture& inputFixture) {
  engine::GameObject* message = FindAny(inputFixture.World(), "Dead End Message");
  return message && message->ActiveInHierarchy();
}

glm::vec4 RetryFace(GameFixture& inputFixture) {
  return FindComponent<engine::ui::Image>(inputFixture.World(), "Button Retry")->color;
}

TEST(DeadEndNotice, ShownOnceTheLastWalkerIsGoneAndTheRetryButtonPulses) {
  // Stage 3 left alone: its wall keeps everybody from the goal and all four walk off the
  // floor's open end.
  GameFixture fixture;
  fixture.Load("Stage3");
  fixture.Step();
  auto* entrance = FindComponent<game::Entrance>(fixture.World(), "Entrance");
  auto* controller =
      FindComponent<game::ColorCircleControllerNoInst>(fixture.World(), "Color Circle Controller");
  ASSERT_NE(entrance, nullptr);
  ASSERT_NE(controller, nullptr);
  const glm::vec4 plainFace = RetryFace(fixture);
  int frames = 0;
  while (!(entrance->enterPeopleCount <= 0 && controller->GetLivingPeople() == 0) &&
         frames < 60 * 60) {
    EXPECT_FALSE(MessageShown(fixture)) << "with walkers still to come or alive, frame " << frames;
    fixture.Step();
    ++frames;
  }
  ASSERT_LT(frames, 60 * 60) << "the walkers never all died";
  fixture.Step();  // the last one went after the notice had looked in that frame
  EXPECT_TRUE(MessageShown(fixture));
  EXPECT_EQ(RetryFace(fixture), game::DeadEndNotice::kRetryFace);
  EXPECT_NE(plainFace, game::DeadEndNotice::kRetryFace);
  EXPECT_EQ(game::gameState, game::GameState::INGAME);  // the stage itself goes on as it was

  // Half a pulse later the button stands at its largest; the pulse goes on while paused.
  engine::GameObject* retry = FindAny(fixture.World(), "Button Retry");
  fixture.RunFor(game::DeadEndNotice::kPulseSeconds * 0.5);
  EXPECT_NEAR(retry->GetTransform().LocalScale().x, 1.0f + game::DeadEndNotice::kPulseScale, 0.01f);
  fixture.World().SetTimeScale(0.0f);
  fixture.RunFor(game::DeadEndNotice::kPulseSeconds * 0.5);
  EXPECT_NEAR(retry->GetTransform().LocalScale().x, 1.0f, 0.01f);
}

TEST(DeadEndNotice, NotWhileAStarIsHeldNorOnceTheStageHasAResult) {
  struct Case {
    const char* name;
    int stars;
    std::optional<game::GameState> state;  // set in the first frame; else the stage starts
    bool shown;
  };
  const Case cases[] = {
      {"no star in play", 0, std::nullopt, true},
      {"one star in play", 1, std::nullopt, false},
      {"two stars in play", 2, std::nullopt, false},
      {"no star, result on its way", 0, game::GameState::CLEAR, false},
      {"no star, tutorial", 0, game::GameState::TUTORIAL_COLOR, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fixture;
    // A stage without walkers: nothing is left to come from the first frame on.
    stage_play_test::OpenPlayScene(fixture, "Stage5", stage_play_test::Thresholds({1, 2, 3}));
    EXPECT_FALSE(MessageShown(fixture)) << "before the start text's wait is over";
    FindComponent<game::UIStarPeople>(fixture.World(), "Star People")->starCount = c.stars;
    if (c.state) game::gameState = *c.state;
    fixture.RunFor(0.5);  // past the start text's wait
    EXPECT_EQ(MessageShown(fixture), c.shown);
  }
}

}  // namespace
