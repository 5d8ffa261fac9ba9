#include "game/widgets/image_anime.h"

#include "engine/core/game_object.h"

namespace game {

void ImageAnime::Awake() {
  _Image = Object().GetComponent<engine::ui::Image>();
}

void ImageAnime::ShowFrame(const engine::ui::Sprite& inputFrame) {
  // Enabling may come before the creation hook when the object starts inactive.
  if (!_Image) _Image = Object().GetComponent<engine::ui::Image>();
  if (engine::ui::Image* image = _Image.Get()) image->sprite = inputFrame;
}

}  // namespace game
