#pragma once
#include "engine/device/device.h"

namespace engine::device {

// True when the first set one of LC_ALL, LC_MESSAGES, LANG (the order in which the C
// library consults them for messages) names Japanese, e.g. "ja_JP.UTF-8".
bool LocaleIsJapanese(const char* lcAll, const char* lcMessages, const char* lang);
// The same, read from this process's environment.
bool EnvironmentLocaleIsJapanese();

// The desktop device. The app tells it the window's size in pixels whenever that changes;
// the renderer reads LastResolutionRequest() as its internal resolution.
class DesktopDevice final : public Device {
 public:
  DesktopDevice(int width = 1280, int height = 720)
      : width_(width), height_(height), japanese_(EnvironmentLocaleIsJapanese()) {}

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  void SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  bool SystemLanguageIsJapanese() const override { return japanese_; }

 private:
  int width_;
  int height_;
  bool japanese_;
};

}  // namespace engine::device
