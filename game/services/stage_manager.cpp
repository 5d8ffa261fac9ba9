#include "game/services/stage_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/store/preference_store.h"
#include "game/services/preference_keys.h"

namespace game {

namespace {

// A key the set-up treats as missing reads as this.
constexpr int kMissing = -1;
// Wider than this counts as 16:9: the canvas keeps 720 rows and the camera 4.5 units.
constexpr float kWideAspect = 1.7777f;
constexpr float kCanvasReferenceWidth = 1280.0f;
constexpr float kCameraMinimumWidth = 16.0f;

// Reads a setting, replacing a missing value by 0 and writing that back.
void LoadSetting(engine::store::PreferenceStore& inputStore, const char* inputKey, int& field) {
  field = inputStore.GetInt(inputKey, kMissing);
  if (field == kMissing) {
    field = 0;
    StageManager::WriteInt(inputStore, inputKey, field);
  }
}

}  // namespace

StageManager::GraphicsLevel StageManager::GraphicsLevelOf(int inputGraphicsSetting) {
  switch (inputGraphicsSetting) {
    case 0:
      return {4, 540, 60};
    case 1:
      return {3, 450, 60};
    case 2:
      return {2, 450, 30};
    default:
      return {-1, 540, 60};
  }
}

void StageManager::Awake() {
  if (instance) {
    // The first store keeps serving; this copy goes at the end of the frame, but it still
    // reads everything again, which changes nothing since every change was written at once.
    Object().Destroy();
  } else {
    instance = this;
  }
  Object().DontDestroyOnLoad();

  engine::World& world = GetWorld();
  auto& device = world.Get<engine::device::Device>();
  auto& store = world.Get<engine::store::PreferenceStore>();
  screenResolutionMaster = {device.ScreenWidth(), device.ScreenHeight()};
  // The tween system needs no per-camera start-up, so there is nothing to initialise here.
  Init();
  LoadSaveData(store, device);
  ApplyGraphicsResolution(device);
  CalcLayoutFigures();
  ApplyGraphicsFrameRate(device);
}

void StageManager::Init() {
  localizeLanguageMax = 2;
  stageMax = kStageCount;
  stageGetStar.assign(size_t(stageMax), 0);
  selectHorizontalNormalizedPosition = 0.0f;
}

void StageManager::LoadSaveData(engine::store::PreferenceStore& inputStore,
                                const engine::device::Device& inputDevice) {
  // Every default is still written and flushed on its own, but the store makes them
  // durable together: a first start lands whole or not at all, in one small commit.
  engine::store::StoreBatch batch(inputStore);
  nowPlayingStage = inputStore.GetInt(prefs::kNowPlayingStage, kMissing);
  // A damaged store must not send the game to a stage that does not exist: a value
  // outside the stages counts as missing.
  if (nowPlayingStage == kMissing || !IsStageNumber(nowPlayingStage)) {
    nowPlayingStage = 0;
    WriteInt(inputStore, prefs::kNowPlayingStage, nowPlayingStage);
  }

  // Absent means every stage is open and stays unwritten; only a stored -1 is replaced.
  maxPlayingStage = inputStore.GetInt(prefs::kMaxPlayingStage, stageMax);
  if (maxPlayingStage == kMissing) {
    maxPlayingStage = 0;
    WriteInt(inputStore, prefs::kMaxPlayingStage, maxPlayingStage);
  }

  for (int n = 0; n < stageMax; ++n) {
    const std::string key = prefs::StageGetStarKey(n);
    int& stars = stageGetStar[size_t(n)];
    stars = inputStore.GetInt(key, kMissing);
    if (stars == kMissing) {
      stars = 0;
      WriteInt(inputStore, key, stars);
    }
  }

  localizeLanguage = inputStore.GetInt(prefs::kLocalizeLanguage, kMissing);
  if (localizeLanguage == kMissing) {
    CheckLanguage(inputDevice);
    WriteInt(inputStore, prefs::kLocalizeLanguage, localizeLanguage);
  }

  LoadSetting(inputStore, prefs::kGraphicsSetting, graphicsSetting);
  LoadSetting(inputStore, prefs::kBGMEnable, BGMEnable);
  LoadSetting(inputStore, prefs::kSEEnable, SEEnable);
  LoadSetting(inputStore, prefs::kStageImageEnable, stageImageEnable);
  LoadSetting(inputStore, prefs::kEdgeEnable, edgeEnable);
  LoadSetting(inputStore, prefs::kColorSymbolEnable, colorSymbolEnable);
}

void StageManager::CheckLanguage(const engine::device::Device& inputDevice) {
  localizeLanguage = inputDevice.SystemLanguageIsJapanese() ? 0 : 1;
}

void StageManager::ApplyGraphicsResolution(engine::device::Device& inputDevice) {
  const GraphicsLevel level = GraphicsLevelOf(graphicsSetting);
  if (level.qualityLevel >= 0) inputDevice.SetQualityLevel(level.qualityLevel);
  const int width = screenResolutionMaster[0];
  const int height = screenResolutionMaster[1];
  // Single precision, truncated toward zero: 2340 x 1080 at 450 rows must give 975 x 450.
  float scale = 1.0f;
  if (height > 0) scale = std::min(float(level.targetRows) / float(height), 1.0f);
  const float scaledWidth = float(width) * scale;
  const float scaledHeight = float(height) * scale;
  inputDevice.RequestResolution(int(scaledWidth), int(scaledHeight), level.frameRate);
}

void StageManager::ApplyGraphicsFrameRate(engine::device::Device& inputDevice) {
  inputDevice.SetVSyncCount(0);
  inputDevice.SetTargetFrameRate(GraphicsLevelOf(graphicsSetting).frameRate);
}

void StageManager::ApplyGraphicsSetting(engine::device::Device& inputDevice) {
  ApplyGraphicsResolution(inputDevice);
  ApplyGraphicsFrameRate(inputDevice);
}

void StageManager::CalcLayoutFigures() {
  const float width = float(screenResolutionMaster[0]);
  const float height = float(screenResolutionMaster[1]);
  // A screen without a size yet (a minimised window) is laid out as 16:9 rather than
  // dividing by zero.
  if (width <= 0.0f || height <= 0.0f || width / height >= kWideAspect) {
    canvasHeight = 720.0f;
    angleOfView = 4.5f;
    return;
  }
  // Left to right, as written: the exact float results are part of the layout.
  canvasHeight = kCanvasReferenceWidth / width * height;
  angleOfView = kCameraMinimumWidth / width * height * 0.5f;
}

int StageManager::ClampStar(int inputStars) {
  return std::clamp(inputStars, kStarMin, kStarMax);
}

int StageManager::StageStar(int inputStageNumber) {
  if (inputStageNumber < 0 || size_t(inputStageNumber) >= stageGetStar.size()) return 0;
  return ClampStar(stageGetStar[size_t(inputStageNumber)]);
}

bool StageManager::IsStageNumber(int inputStageNumber) {
  return inputStageNumber >= 0 && inputStageNumber < stageMax;
}

std::string StageManager::StageSceneName(int inputStageNumber) {
  return "Stage" + std::to_string(inputStageNumber);
}

bool StageManager::OpenStage(engine::World& inputWorld, int inputStageNumber) {
  if (!IsStageNumber(inputStageNumber)) return false;
  nowPlayingStage = inputStageNumber;
  WriteInt(inputWorld.Get<engine::store::PreferenceStore>(), prefs::kNowPlayingStage,
           inputStageNumber);
  inputWorld.LoadScene(StageSceneName(inputStageNumber));
  return true;
}

void StageManager::WriteInt(engine::store::PreferenceStore& inputStore, const std::string& inputKey,
                            int inputValue) {
  inputStore.SetInt(inputKey, inputValue);
  inputStore.Flush();
}

void StageManager::ResetClassWideState() {
  instance.Reset();
  screenResolutionMaster = {0, 0};
  localizeLanguage = 0;
  localizeLanguageMax = 2;
  graphicsSetting = 0;
  BGMEnable = 0;
  SEEnable = 0;
  stageImageEnable = 0;
  edgeEnable = 0;
  colorSymbolEnable = 0;
  angleOfView = 4.5f;
  canvasHeight = 720.0f;
  layoutVersion = 0;
  nowPlayingStage = 0;
  maxPlayingStage = kStageCount;
  stageMax = kStageCount;
  stageGetStar.assign(size_t(kStageCount), 0);
  selectHorizontalNormalizedPosition = 0.0f;
}

}  // namespace game
