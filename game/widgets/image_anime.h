#pragma once
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/widgets/frame_anime.h"

namespace game {

// A frame animation of an interface image: the image of its own object shows the
// pictures of `_AnimeFrames` in turn (see FrameAnime).
class ImageAnime : public FrameAnime<engine::ui::Sprite> {
 public:
  engine::Ref<engine::ui::Image> _Image;  // looked up when the component is created

  void Awake() override;

 protected:
  void ShowFrame(const engine::ui::Sprite& inputFrame) override;
};

}  // namespace game
