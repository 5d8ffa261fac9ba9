#pragma once
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

// Where the controls and panels of a stage stand: a place on the 1280 x 720 reference
// canvas and the screen edges (or corner) it keeps to on every other screen shape. The
// tutorial's look-alikes stand at the same places, so its pointers show where the real
// controls are.
struct HudPlace {
  glm::vec2 reference;
  glm::vec2 anchor;  // see ScreenEdgeAnchor
};

namespace hud {

// Top left: the stage number and, beside it, the walkers still to come.
inline constexpr HudPlace kStageNumber{{-520.0f, 320.0f}, {-1.0f, 1.0f}};
inline constexpr glm::vec2 kStageNumberSize{220.0f, 60.0f};
inline constexpr HudPlace kEnterCount{{-330.0f, 320.0f}, {-1.0f, 1.0f}};
inline constexpr glm::vec2 kEnterCountSize{120.0f, 60.0f};
// Along the left edge, its bar standing on the same height above the bottom on every
// screen (the panel's own layout puts the bar's foot 104 units above the bottom edge).
inline constexpr HudPlace kStarPanel{{-590.0f, 0.0f}, {-1.0f, -1.0f}};
// The skip-ahead group slides up at x -456 beside the star panel: its frame keeps the
// left edge, and the group sets its own height from the canvas height.
inline constexpr HudPlace kPoorNextFrame{{0.0f, 0.0f}, {-1.0f, 0.0f}};
// Low enough that, at rest, it stays clear of the star panel's foot above it.
inline constexpr glm::vec2 kPoorNextSize{240.0f, 80.0f};
// Bottom: the speed button in the middle, retry in the right-hand column.
inline constexpr HudPlace kSpeed{{0.0f, -285.0f}, {0.0f, -1.0f}};
inline constexpr HudPlace kRetry{{580.0f, -285.0f}, {1.0f, -1.0f}};
// Top right: the menu (settings) in the corner; home, language and the stage list along
// the top, the next-stage button under the menu.
inline constexpr HudPlace kMenu{{580.0f, 300.0f}, {1.0f, 1.0f}};
inline constexpr HudPlace kHome{{485.0f, 300.0f}, {1.0f, 1.0f}};
inline constexpr HudPlace kLanguage{{390.0f, 300.0f}, {1.0f, 1.0f}};
inline constexpr HudPlace kSelect{{295.0f, 300.0f}, {1.0f, 1.0f}};
inline constexpr HudPlace kNext{{580.0f, 205.0f}, {1.0f, 1.0f}};

// Room for a notice (the save notice) across the top, under the buttons and clear of the
// state texts and the dead-end message in the middle.
inline constexpr HudPlace kNoticePlace{{0.0f, 225.0f}, {0.0f, 1.0f}};
inline constexpr glm::vec2 kNoticeSize{760.0f, 64.0f};

inline constexpr float kButtonSize = 80.0f;
inline constexpr float kSpeedButtonSize = 104.0f;

}  // namespace hud

// Keeps `inputElement` (an element of the stage's canvas) at its HUD place.
void KeepAtHudPlace(engine::GameObject& inputElement, const HudPlace& inputPlace);

// Gives the dark plate or button of `inputElement` (its image) a thin light rim, so that
// its shape reads on the black background too; on white and on the bright colours its
// dark face does.
void AddLightRim(engine::GameObject& inputElement);

}  // namespace game
