#pragma once
#include <string>

// Every key the game keeps in the preference store, in one place. Each value is a 32-bit
// signed integer; every write anywhere in the game is followed at once by a flush.
namespace game::prefs {

// Current stage: the one the title opens and the next-stage flow loads.
inline constexpr const char* kNowPlayingStage = "NowPlayingStage";
// Furthest open stage. Absent on a fresh install, which leaves every stage open.
inline constexpr const char* kMaxPlayingStage = "MaxPlayingStage";
// Best stars of stage N live under this prefix followed by N in decimal.
inline constexpr const char* kStageGetStarPrefix = "StageGetStar";
inline constexpr const char* kLocalizeLanguage = "LocalizeLanguage";
inline constexpr const char* kGraphicsSetting = "GraphicsSetting";
inline constexpr const char* kBGMEnable = "BGMEnable";
inline constexpr const char* kSEEnable = "SEEnable";
inline constexpr const char* kStageImageEnable = "StageImageEnable";
inline constexpr const char* kEdgeEnable = "EdgeEnable";
// Beyond the design's list: the colour symbols drawn on blocks, walkers and the ring,
// 0 shown (the default), other values hidden. Like the other settings it is written on
// the first start, so a first start writes one key more than the design's 88.
inline constexpr const char* kColorSymbolEnable = "ColorSymbolEnable";
// Read by the diagnostics panel only; nothing in the game writes them.
inline constexpr const char* kStage1LoadCount = "Stage1LoadCount";
inline constexpr const char* kStageLastLoadCount = "StageLastLoadCount";

// "StageGetStar7" for stage 7: decimal, no leading zeros.
inline std::string StageGetStarKey(int inputStageNumber) {
  return kStageGetStarPrefix + std::to_string(inputStageNumber);
}

}  // namespace game::prefs
