/*
 * Turns every setting change into a logged record while still behaving as a normal device. Each
 * override lets the base store the value first, so the getters answer as usual, then appends a
 * DeviceRequest. Repeated equal values are logged again each time, and the log grows until
 * ClearRequests.
 */
#include "engine/device/null_device.h"

namespace engine::device {

std::string ToString(const DeviceRequest& request) {
  switch (request.kind) {
    case DeviceRequest::Kind::RESOLUTION:
      return "Resolution(" + std::to_string(request.width) + "x" + std::to_string(request.height) +
             "@" + std::to_string(request.value) + ")";
    // For a resolution, value holds the refresh rate, so 1280, 720 and 60 print as
    // "Resolution(1280x720@60)".
    case DeviceRequest::Kind::QUALITY_LEVEL:
      return "QualityLevel(" + std::to_string(request.value) + ")";
    case DeviceRequest::Kind::VSYNC_COUNT:
      return "VSyncCount(" + std::to_string(request.value) + ")";
    case DeviceRequest::Kind::TARGET_FRAME_RATE:
      return "TargetFrameRate(" + std::to_string(request.value) + ")";
  }
  return "?";
}

void NullDevice::RequestResolution(int width, int height, int refreshRate) {
  Device::RequestResolution(width, height, refreshRate);
  requests_.push_back(DeviceRequest::Resolution(width, height, refreshRate));
}

void NullDevice::SetQualityLevel(int level) {
  Device::SetQualityLevel(level);
  requests_.push_back(DeviceRequest::QualityLevel(level));
}

void NullDevice::SetVSyncCount(int count) {
  Device::SetVSyncCount(count);
  requests_.push_back(DeviceRequest::VSyncCount(count));
}

void NullDevice::SetTargetFrameRate(int framesPerSecond) {
  Device::SetTargetFrameRate(framesPerSecond);
  requests_.push_back(DeviceRequest::TargetFrameRate(framesPerSecond));
}

}  // namespace engine::device
