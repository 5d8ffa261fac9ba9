#pragma once
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The settings-and-progress store. Its state is class-wide: one copy for the process,
// read and written directly by the components of every scene.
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
  static inline float angleOfView = 4.5f;
  static inline float canvasHeight = 720.0f;
  static inline int nowPlayingStage = 0;
  static inline int maxPlayingStage = 80;
  static inline int stageMax = 80;
  static inline std::vector<int> stageGetStar = std::vector<int>(80, 0);
  static inline float selectHorizontalNormalizedPosition = 0.0f;
};

}  // namespace game
