#pragma once

namespace engine {
class World;
}

namespace engine::ui {

// A canvas that shows what the toolkit draws: a Japanese and an English label, a button,
// a radio pair of toggles, the procedural shapes and icons, and a scroll view. Register
// it as a scene ("UiDemo") to look at it; the screenshot test does.
void BuildUiDemo(World& world);

// Where the demo puts what the screenshot test looks for, in canvas units from the
// canvas centre (a 1280 x 720 screen shows them one unit to a pixel), and in which colour.
struct UiDemoLayout {
  struct Box {
    float x, y, width, height;
  };
  static constexpr float kJapaneseColor[3] = {0.86f, 0.12f, 0.18f};
  static constexpr float kEnglishColor[3] = {0.10f, 0.32f, 0.86f};
  static constexpr float kButtonColor[3] = {0.07f, 0.72f, 0.30f};
  static constexpr float kBackgroundColor[3] = {0.92f, 0.94f, 0.97f};
  static constexpr Box kJapaneseLabel{0.0f, 210.0f, 1000.0f, 70.0f};
  static constexpr Box kEnglishLabel{0.0f, 140.0f, 1000.0f, 60.0f};
  static constexpr Box kButton{-300.0f, 10.0f, 260.0f, 90.0f};
  static constexpr Box kToggleOnBox{200.0f - 120.0f - 74.0f, 10.0f, 44.0f, 44.0f};
  static constexpr Box kToggleOffBox{200.0f + 120.0f - 74.0f, 10.0f, 44.0f, 44.0f};
};

}  // namespace engine::ui
