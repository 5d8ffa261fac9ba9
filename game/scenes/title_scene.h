#pragma once

namespace engine {
class World;
}

namespace game {

// "TitleScene": the game's name in coloured blocks, nine walking figures that drop in one
// by one onto the floor and run off, the title music, the prompt to tap after a second,
// the stage-select and settings buttons (and, while the tutorial is the current stage,
// the way to the how-to-play scene), and the white flash into the current stage.
void BuildTitleScene(engine::World& inputWorld);

// Where the title's figures stand and the floor they run on, in world units.
struct TitleLayout {
  static constexpr float kFloorTop = -1.6f;
  static constexpr float kFloorMinX = -24.0f;
  static constexpr float kFloorMaxX = 24.0f;
  static constexpr float kLogoY = 2.0f;
  static constexpr float kLogoCell = 0.27f;
};

// The colour (and run) of the title's figures, in the order they drop in.
inline constexpr int kTitleFigureColors[9] = {1, 2, 3, 4, 5, 6, 7, 8, 0};

}  // namespace game
