#pragma once

namespace engine {
class World;
}

namespace game {

inline constexpr const char* kTitleScene = "TitleScene";
inline constexpr const char* kEndingScene = "EndingScene";
inline constexpr const char* kThankYouScene = "ThankYouScene";
inline constexpr const char* kStageModelScene = "StageModel";

// Reads the strings table and registers every scene of the game: "Stage0" ... "Stage79",
// "StageModel", "TitleScene", "EndingScene", "ThankYouScene". A request for a scene that
// does not exist is logged and opens "TitleScene".
void RegisterScenes(engine::World& inputWorld);

// Every class-wide field of the game back to its value at process start (the store's
// settings and progress, the stage state, the services' instances). Tests call it so
// that none sees what another left behind.
void ResetClassWideState();

}  // namespace game
