#pragma once

namespace engine {
class World;
}

namespace engine::ui {

// A canvas that shows what the toolkit draws: a Japanese and an English label, a button,
// a radio pair of toggles, the procedural shapes and icons, and a scroll view. Register
// it as a scene ("UiDemo") to look at it; the screenshot test does.
void BuildUiDemo(World& world);

// Colours the screenshot test looks for.
struct UiDemoColors {
  static constexpr float kJapaneseLabel[3] = {0.86f, 0.12f, 0.18f};
  static constexpr float kEnglishLabel[3] = {0.10f, 0.32f, 0.86f};
};

}  // namespace engine::ui
