#include "engine/render/post_processing.h"

namespace engine::render {

std::shared_ptr<const PostProcessProfile> PostProcessProfile::High() {
  static const auto high = std::make_shared<const PostProcessProfile>(
      PostProcessProfile{"High", PostProcessPreset::HIGH, 0.85f, 0.4f, 0.35f});
  return high;
}

std::shared_ptr<const PostProcessProfile> PostProcessProfile::Medium() {
  static const auto medium = std::make_shared<const PostProcessProfile>(
      PostProcessProfile{"Medium", PostProcessPreset::MEDIUM, 0.9f, 0.25f, 0.0f});
  return medium;
}

PostProcessPreset PostProcessing::ActivePreset() const {
  if (!IsActiveAndEnabled() || !profile) return PostProcessPreset::OFF;
  return profile->preset;
}

}  // namespace engine::render
