#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class World;
}
namespace engine::device {
class Device;
}
namespace engine::store {
class PreferenceStore;
}

namespace game {

// The number of stages: 0 (the tutorial) to kLastStage, each with its scene "Stage" + N.
inline constexpr int kStageCount = 80;
inline constexpr int kLastStage = kStageCount - 1;

// The settings-and-progress store. Its state is class-wide: one copy for the process,
// read and written directly by the components of every scene.
//
// Every scene the game can open with holds one. The first copy becomes `instance` and
// survives loads; a later copy removes its own object but still runs the whole set-up,
// which re-reads the preference store, so settings and progress come out as they were.
class StageManager : public engine::Component {
 public:
  static inline engine::Ref<StageManager> instance;
  static inline std::array<int, 2> screenResolutionMaster{0, 0};
  static inline int localizeLanguage = 0;
  static inline int localizeLanguageMax = 2;
  static inline int graphicsSetting = 0;
  static inline int BGMEnable = 0;
  static inline int SEEnable = 0;
  static inline int stageImageEnable = 0;
  static inline int edgeEnable = 0;
  // 0: every colour also carries its symbol; other values: colours alone.
  static inline int colorSymbolEnable = 0;
  static inline float angleOfView = 4.5f;
  static inline float canvasHeight = 720.0f;
  // Rises whenever the layout figures are worked out anew for a screen that changed size
  // (a window that is resized): what was laid out from them lays itself out again.
  static inline int layoutVersion = 0;
  static inline int nowPlayingStage = 0;
  static inline int maxPlayingStage = kStageCount;
  static inline int stageMax = kStageCount;
  static inline std::vector<int> stageGetStar = std::vector<int>(kStageCount, 0);
  static inline float selectHorizontalNormalizedPosition = 0.0f;

  static constexpr int kStarMin = 0;
  static constexpr int kStarMax = 3;

  // What one graphics level asks of the device. qualityLevel -1 leaves it unchanged.
  struct GraphicsLevel {
    int qualityLevel = -1;
    int targetRows = 540;
    int frameRate = 60;
  };
  // 0: quality 4, 540 rows, 60 fps; 1: 3, 450, 60; 2: 2, 450, 30; else unchanged, 540, 60.
  static GraphicsLevel GraphicsLevelOf(int inputGraphicsSetting);

  // The whole set-up runs here, so it is done before any Start of the scene reads a field.
  void Awake() override;

  // The constants and an empty star table.
  static void Init();
  // Reads every key into the class-wide fields, writing back a default for each key that
  // is missing (or holds -1), every write with its own flush, all of them in one batch of
  // the store.
  static void LoadSaveData(engine::store::PreferenceStore& inputStore,
                           const engine::device::Device& inputDevice);
  // Japanese system language: 0, anything else: 1.
  static void CheckLanguage(const engine::device::Device& inputDevice);

  // Applying `graphicsSetting`: the quality level and the full-screen resolution request,
  // scaled so the screen has no more rows than the level's target (never raised) ...
  static void ApplyGraphicsResolution(engine::device::Device& inputDevice);
  // ... and then vertical sync off and the level's target frame rate.
  static void ApplyGraphicsFrameRate(engine::device::Device& inputDevice);
  // Both, as the graphics toggle does when the player changes the level.
  static void ApplyGraphicsSetting(engine::device::Device& inputDevice);
  // `canvasHeight` and `angleOfView` from `screenResolutionMaster`, in single precision.
  static void CalcLayoutFigures();

  // A star count as it may be shown or compared: stored values stay as they are, but a
  // damaged one never reaches past 0..3.
  static int ClampStar(int inputStars);
  // The best stars of a stage, clamped; 0 for a number outside the star table.
  static int StageStar(int inputStageNumber);
  // True for a stage number that has a scene and an entry in the star table.
  static bool IsStageNumber(int inputStageNumber);
  // "Stage7" for 7.
  static std::string StageSceneName(int inputStageNumber);
  // Opens a stage as the title and the stage select do: it becomes the current stage,
  // stored under "NowPlayingStage" at once, and its scene is loaded, so that clearing it
  // goes on to the stage after it. Before the first scene the store has not been read
  // yet; its set-up then reads the stage back. False, and nothing done, for a number
  // that is no stage.
  static bool OpenStage(engine::World& inputWorld, int inputStageNumber);

  // Stores a value under a key and flushes, as every write of the game does.
  static void WriteInt(engine::store::PreferenceStore& inputStore, const std::string& inputKey,
                       int inputValue);

  // Back to the values at process start; for tests, which must not see each other's state.
  static void ResetClassWideState();
};

}  // namespace game
