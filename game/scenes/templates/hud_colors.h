#pragma once
#include <glm/glm.hpp>

namespace game::hud {

// The colours of a stage's panels and controls. The tutorial's look-alikes take the same,
// so they look like the controls they stand for.
inline constexpr glm::vec4 kIconGrey{0.55f, 0.55f, 0.58f, 1.0f};
inline constexpr glm::vec4 kStarGrey{0.6f, 0.6f, 0.63f, 1.0f};
inline constexpr glm::vec4 kPanelColor{0.1f, 0.1f, 0.12f, 0.75f};
inline constexpr glm::vec4 kShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
inline constexpr glm::vec4 kButtonColor{0.15f, 0.15f, 0.18f, 0.9f};
inline constexpr glm::vec4 kGold{1.0f, 0.8279877f, 0.0f, 1.0f};  // earned stars, badges

}  // namespace game::hud
