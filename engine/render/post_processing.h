#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine::render {

enum class PostProcessPreset { HIGH, MEDIUM, OFF };

// The settings of a post-processing stack: bloom of the bright parts and a darkened rim.
struct PostProcessProfile {
  std::string name;
  PostProcessPreset preset = PostProcessPreset::OFF;
  float bloomThreshold = 1.0f;  // luminance above which a pixel glows
  float bloomIntensity = 0.0f;
  float vignetteIntensity = 0.0f;  // 0: none, 1: corners black

  // Bloom and a vignette.
  static std::shared_ptr<const PostProcessProfile> High();
  // A lighter bloom, no vignette.
  static std::shared_ptr<const PostProcessProfile> Medium();
};

using PostProcessProfilePtr = std::shared_ptr<const PostProcessProfile>;

// The post-processing of the camera on the same object: runs while enabled and given a
// profile, after every render of that camera.
class PostProcessing : public Component {
 public:
  PostProcessProfilePtr profile;

  // What runs now: the profile's preset, or OFF while disabled or without a profile.
  PostProcessPreset ActivePreset() const;
};

}  // namespace engine::render
