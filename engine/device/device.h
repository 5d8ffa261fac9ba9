#pragma once
#include <optional>

namespace engine::device {

// A full-screen resolution the game asked for, with its preferred refresh rate.
struct ResolutionRequest {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
  friend bool operator==(const ResolutionRequest&, const ResolutionRequest&) = default;
};

// The screen and the platform's settings as the game sees them. Components reach it
// through world.Get<engine::device::Device>() once the app (or a test) has registered one
// with world.Provide<engine::device::Device>(&device).
//
// The base keeps the settings; backends say where the screen size and language come from.
class Device {
 public:
  static constexpr int kDefaultQualityLevel = 4;
  static constexpr int kDefaultVSyncCount = 1;
  static constexpr int kDefaultTargetFrameRate = -1;  // the platform's own pace

  virtual ~Device() = default;

  // Pixels of the window (desktop) or of the simulated screen (tests).
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;

  // On the desktop this sets the internal render resolution; the window and the monitor's
  // mode stay as they are, so ScreenWidth/ScreenHeight do not change.
  virtual void RequestResolution(int width, int height, int refreshRate);
  const std::optional<ResolutionRequest>& LastResolutionRequest() const { return resolution_; }

  int QualityLevel() const { return qualityLevel_; }
  virtual void SetQualityLevel(int level);
  int VSyncCount() const { return vSyncCount_; }
  virtual void SetVSyncCount(int count);
  int TargetFrameRate() const { return targetFrameRate_; }
  virtual void SetTargetFrameRate(int framesPerSecond);

  virtual bool SystemLanguageIsJapanese() const = 0;

  // Whether the game has the player: false while its window is in the background or
  // minimised (on a phone, while another app is in front). The platform says so.
  bool InFocus() const { return inFocus_; }
  void SetInFocus(bool inFocus) { inFocus_ = inFocus; }

 private:
  std::optional<ResolutionRequest> resolution_;
  int qualityLevel_ = kDefaultQualityLevel;
  int vSyncCount_ = kDefaultVSyncCount;
  int targetFrameRate_ = kDefaultTargetFrameRate;
  bool inFocus_ = true;
};

}  // namespace engine::device
