#pragma once
#include <vector>

#include "engine/core/component.h"
#include "game/widgets/real_time_step.h"

namespace game {

// A picture that loops through `_AnimeFrames`, one step every `_AnimeTimeOut` seconds of
// real time, while the component is enabled. Enabling it starts again at the first
// picture. At most one picture advances per frame: the surplus time of a long frame is
// dropped. The real-time step is not restarted on enabling, so the first step after a
// re-enable spans the time spent disabled.
//
// `Frame` is what one picture is; the derived component shows it on its own object.
template <class Frame>
class FrameAnime : public engine::Component {
 public:
  std::vector<Frame> _AnimeFrames;
  float _AnimeTimeOut = 0.1f;

  RealTimeStep realTime;
  float timeElapsed = 0.0f;
  int spriteNumber = 0;
  bool isEnabled = false;

  void OnEnable() override {
    timeElapsed = 0.0f;
    spriteNumber = 0;
    if (!_AnimeFrames.empty()) ShowFrame(_AnimeFrames.front());
    isEnabled = true;
  }
  void OnDisable() override { isEnabled = false; }
  void Update() override {
    if (!isEnabled) return;
    timeElapsed += realTime.Calc(GetTime());
    if (timeElapsed < _AnimeTimeOut || _AnimeFrames.empty()) return;
    spriteNumber += 1;
    if (spriteNumber >= int(_AnimeFrames.size())) spriteNumber = 0;
    ShowFrame(_AnimeFrames[size_t(spriteNumber)]);
    timeElapsed = 0.0f;
  }

 protected:
  virtual void ShowFrame(const Frame& inputFrame) = 0;
};

}  // namespace game
