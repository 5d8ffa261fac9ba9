#pragma once
// What the stage-data tests share: stage scenes built from the shipped stage file (or
// another), the shipped replays, and a headless play of a stage from its first frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/text/text.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/stagedata/replay.h"
#include "tests/support/game_fixture.h"

namespace stage_data_test {

inline constexpr int kShippedStages = 45;
inline constexpr int kFrameLimit = 60 * 120;

inline std::string SceneOf(int inputStage) {
  return "Stage" + std::to_string(inputStage);
}

// Registers "Stage1" ... "Stage<kShippedStages>" as stage scenes built from the stage file.
inline void RegisterFileStages(testing_support::GameFixture& inputFixture) {
  for (int n = 1; n <= kShippedStages; ++n)
    inputFixture.World().RegisterScene(SceneOf(n),
                                       [n](engine::World& w) { game::BuildStageFromFile(w, n); });
}

inline std::string ReplayResource(int inputStage) {
  char name[32];
  std::snprintf(name, sizeof name, "replays/stage%02d.replay", inputStage);
  return name;
}

inline game::Replay ShippedReplay(int inputStage) {
  const engine::text::TextResult text = engine::text::ReadTextResource(ReplayResource(inputStage));
  EXPECT_TRUE(text) << text.error;
  const game::ReplayReadResult read = game::ReadReplay(text.text);
  EXPECT_TRUE(read.Ok()) << read.error->ToString();
  return read.replay;
}

// A fresh game that opens the stage's scene, plays the replay at the given speed and
// stops when the stage has finished.
inline game::StageOutcome PlayStage(int inputStage, const game::Replay& inputReplay,
                                    float inputSpeed = 1.0f) {
  testing_support::GameFixture fixture;
  RegisterFileStages(fixture);
  fixture.Load(SceneOf(inputStage));
  game::AddReplayPlayer(fixture.World(), inputReplay, inputSpeed);
  return game::PlayUntilFinished(fixture.World(), kFrameLimit);
}

}  // namespace stage_data_test
