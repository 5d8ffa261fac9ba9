/*
 * Supplies two ready-made profiles, each built on first use and shared by every caller, and works
 * out which preset a camera's component runs now.
 */
#include "engine/render/post_processing.h"

namespace engine::render {

std::shared_ptr<const PostProcessProfile> PostProcessProfile::High() {
  static const auto high = std::make_shared<const PostProcessProfile>(
      PostProcessProfile{"High", PostProcessPreset::HIGH, 0.6f, 0.55f, 0.35f});
  return high;
}

std::shared_ptr<const PostProcessProfile> PostProcessProfile::Medium() {
  static const auto medium = std::make_shared<const PostProcessProfile>(
      PostProcessProfile{"Medium", PostProcessPreset::MEDIUM, 0.65f, 0.3f, 0.0f});
  return medium;
}

PostProcessPreset PostProcessing::ActivePreset() const {
  // The null test guards the read below; a profile may itself say OFF.
  if (!IsActiveAndEnabled() || !profile) return PostProcessPreset::OFF;
  return profile->preset;
}

}  // namespace engine::render
