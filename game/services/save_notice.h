#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Canvas;
}

namespace game {

// Tells the player, once while the trouble lasts, that progress cannot be saved now (a
// read-only store, a full disk, a store file that is not the game's): a plate with one
// line, over every scene, for `showSeconds` of real time. It stands where the scene keeps
// room for it (an element named `kNoticePlace`, clear of the scene's own controls and
// messages), else near the bottom of the screen.
// It looks at the preference store's status every frame; once saving works again, a later
// trouble is told again. It survives scene loads, as the store does.
class SaveNotice : public engine::Component {
 public:
  static inline engine::Ref<SaveNotice> instance;
  static constexpr const char* kNoticePlace = "Notice Place";

  engine::Ref<engine::GameObject> _Plate;  // inactive unless telling; holds the text
  engine::Ref<engine::ui::Canvas> _Canvas;
  float showSeconds = 5.0f;
  // From the plate's centre to the bottom of the screen, in canvas units.
  float bottomMargin = 64.0f;

  bool isTelling = false;
  bool hasTold = false;  // in this spell of trouble
  float shownSeconds = 0.0f;

  void Awake() override;
  void Update() override;

 private:
  // Where the plate stands on its canvas now.
  glm::vec2 PlatePosition() const;
};

}  // namespace game
