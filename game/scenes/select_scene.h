#pragma once
#include <filesystem>

namespace engine {
class World;
}

namespace game {

// "SelectScene": every stage as a card in a list that scrolls sideways, four to a column,
// stage 0 (the tutorial) first. Open stages show their stars and, by the stage-image
// setting, a picture of the stage drawn from the stage file or their number; locked ones
// a lock. The list opens scrolled to the column the entry button remembered; it is
// dragged with a finger or the mouse (with inertia), turned with the wheel, or walked with
// the keys. A tap on an open stage flashes white into it. Music 1 loops; a button leads
// back to the title, another opens the settings.
void BuildSelectScene(engine::World& inputWorld);

// Where the list keeps the pictures of stages between runs (the desktop game gives the
// user's cache folder); empty: nowhere, they are drawn again each time.
void SetStagePictureCacheFolder(const std::filesystem::path& inputFolder);

// The list's layout, in canvas units.
struct SelectLayout {
  static constexpr int kStagesPerColumn = 4;
  static constexpr int kColumnsPerGroup = 5;
  static constexpr float kColumnWidth = 256.0f;
  static constexpr float kRowPitch = 138.0f;
  static constexpr float kListCenterY = -40.0f;
  static constexpr float kContentPadding = 48.0f;
  static constexpr float kCardWidth = 232.0f;
  static constexpr float kCardHeight = 128.0f;
  static constexpr float kPictureWidth = 220.0f;
  static constexpr float kPictureHeight = 118.0f;
};

}  // namespace game
