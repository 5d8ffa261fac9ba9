#pragma once
#include <cstddef>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace game {

// One option of one setting of the settings panel, on a two-state toggle control; the
// options of a setting form a radio group. The option's value is written in the scene
// object's name: the name is the class name and two more characters, then the value in
// decimal ("ToggleBGM: 1" is the music-off option).
//
// At start the control shows whether the stored value is this option, silently: no
// sound, no write. Afterwards, an option switched on plays button sound 2, sets the
// global setting, applies it at once where it has an immediate effect, and stores and
// flushes the key; an option switched off only redraws its shadow. Clicking the option
// that is already on changes nothing, so nothing is written.
class SettingToggle : public engine::Component {
 public:
  static constexpr glm::vec2 kShadowOnSize{205.0f, 95.0f};
  static constexpr glm::vec2 kShadowOffSize{208.0f, 110.0f};

  engine::Ref<engine::ui::Toggle> _Toggle;  // the option's control; the one on this object if unset
  engine::Ref<engine::ui::RectTransform> _ShadowImage;
  bool isStarted = false;

  void Start() override;
  // The shadow's size from the control's state: (205, 95) on, (208, 110) off.
  void MoveShadow();
  // Bound to the control's value-changed event; called on every change, on and off.
  void OnToggleChange();

  // The option value taken from the object's name.
  virtual int OptionValue() const = 0;
  // Characters of the object's name before the option value.
  virtual size_t PrefixLength() const = 0;
  // The preference key the setting is stored under.
  virtual const char* Key() const = 0;

 protected:
  virtual void SetOptionValue(int inputValue) = 0;
  // The global setting of the store this option writes.
  virtual int& Setting() const = 0;
  // The setting's immediate effect, after the global setting has changed.
  virtual void ApplySetting() {}
  // A mixer parameter of the sound service: -80 dB for a setting other than 0, else 0 dB.
  static void SetMixerVolume(const char* inputParameter, int inputSetting);
};

// The outline setting applied to an open stage at once: off hides the outline image; on
// draws a fresh outline picture and shows it, when the stage has shown one before and is
// still being played. Nothing happens in a scene without the colour controller.
void ApplyEdgeSettingNow(engine::World& inputWorld);

}  // namespace game
