#pragma once
// What the stage-data tests share: stage scenes built from the shipped stage file (or
// another), the shipped replays, and a headless play of a stage from its first frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/text/text.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/services/stage_manager.h"
#include "game/stagedata/replay.h"
#include "game/stagedata/stage_file.h"
#include "tests/support/game_fixture.h"

namespace stage_data_test {

inline constexpr int kFrameLimit = 60 * 120;

// The stages of the shipped stage file that have a block, in order. The course is written in
// parts, so the numbers may have gaps; an unreadable file gives none (and its own failure).
inline std::vector<int> ShippedStageNumbers() {
  std::vector<int> numbers;
  const engine::text::TextResult text = engine::text::ReadTextResource(game::kStageFileResource);
  if (!text) return numbers;
  const game::stagefile::StageReadResult read = game::stagefile::ReadStageFile(text.text);
  if (!read.Ok()) return numbers;
  for (size_t k = 0; k < read.file.stageData.size(); ++k)
    if (!read.file.stageData[k].stageObject.empty()) numbers.push_back(int(k) + 1);
  return numbers;
}

inline std::string SceneOf(int inputStage) {
  return "Stage" + std::to_string(inputStage);
}

// Registers "Stage1" ... "Stage79" as stage scenes built from the stage file.
inline void RegisterFileStages(testing_support::GameFixture& inputFixture) {
  for (int n = 1; n < game::kStageCount; ++n)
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
