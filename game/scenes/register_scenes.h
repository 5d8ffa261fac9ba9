#pragma once
#include "game/frontend/front_scene_names.h"

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kTitleScene = kTitleSceneName;
inline constexpr const char* kSelectScene = kSelectSceneName;
inline constexpr const char* kEndingScene = kEndingSceneName;
inline constexpr const char* kThankYouScene = kThankYouSceneName;
inline constexpr const char* kHowToPlayScene = kHowToPlaySceneName;
inline constexpr const char* kStageModelScene = "StageModel";

// Reads the strings table and registers every scene of the game: "Stage0" ... "Stage79",
// "StageModel", "TitleScene", "SelectScene", "EndingScene", "ThankYouScene",
// "HowToPlayScene". A request for a
// scene that does not exist is logged and opens "TitleScene".
void RegisterScenes(engine::World& inputWorld);

// Every class-wide field of the game back to its value at process start (the store's
// settings and progress, the stage state, the services' instances). Tests call it so
// that none sees what another left behind.
void ResetClassWideState();

}  // namespace game
