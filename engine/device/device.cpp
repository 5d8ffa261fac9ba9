/*
 * Stores each requested setting as given, with no range check; nothing here acts on the values,
 * which the base class getters hand back.
 */
#include "engine/device/device.h"

namespace engine::device {

void Device::RequestResolution(int width, int height, int refreshRate) {
  resolution_ = ResolutionRequest{width, height, refreshRate};
}

void Device::SetQualityLevel(int level) {
  qualityLevel_ = level;
}
void Device::SetVSyncCount(int count) {
  vSyncCount_ = count;
}
void Device::SetTargetFrameRate(int framesPerSecond) {
  targetFrameRate_ = framesPerSecond;
}

}  // namespace engine::device
