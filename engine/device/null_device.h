#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/device/device.h"

namespace engine::device {

// One call that asked the device to change something, as a NullDevice recorded it.
struct DeviceRequest {
  enum class Kind { RESOLUTION, QUALITY_LEVEL, VSYNC_COUNT, TARGET_FRAME_RATE };
  Kind kind = Kind::RESOLUTION;
  int value = 0;  // the level, count or rate; the refresh rate for RESOLUTION
  int width = 0;  // RESOLUTION only
  int height = 0;

  static DeviceRequest Resolution(int width, int height, int refreshRate) {
    return {Kind::RESOLUTION, refreshRate, width, height};
  }
  static DeviceRequest QualityLevel(int level) { return {Kind::QUALITY_LEVEL, level}; }
  static DeviceRequest VSyncCount(int count) { return {Kind::VSYNC_COUNT, count}; }
  static DeviceRequest TargetFrameRate(int rate) { return {Kind::TARGET_FRAME_RATE, rate}; }

  friend bool operator==(const DeviceRequest&, const DeviceRequest&) = default;
};
std::string ToString(const DeviceRequest& request);
inline std::ostream& operator<<(std::ostream& out, const DeviceRequest& request) {
  return out << ToString(request);
}

// The device of tests and headless runs: a screen of any size (1920 x 1080 unless set),
// a language chosen by the test, and every request kept in order.
class NullDevice final : public Device {
 public:
  NullDevice() = default;
  NullDevice(int width, int height, bool japanese = false)
      : width_(width), height_(height), japanese_(japanese) {}

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  void SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  bool SystemLanguageIsJapanese() const override { return japanese_; }
  void SetSystemLanguageJapanese(bool japanese) { japanese_ = japanese; }

  void RequestResolution(int width, int height, int refreshRate) override;
  void SetQualityLevel(int level) override;
  void SetVSyncCount(int count) override;
  void SetTargetFrameRate(int framesPerSecond) override;

  const std::vector<DeviceRequest>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

 private:
  int width_ = 1920;
  int height_ = 1080;
  bool japanese_ = false;
  std::vector<DeviceRequest> requests_;
};

}  // namespace engine::device
