#pragma once
#include "engine/core/ref.h"
#include "game/colorlayers/color_circle_base.h"

namespace game {

// The colour ring of a stage, the player's one control. A press on the playfield (not on
// a control) opens the ring around the finger; dragging into a sector of another colour
// makes that colour the background: every registered stage element and walker of it
// moves to its hiding layer and vanishes, every other one shows again on "Ground" or
// "People", a ripple of the colour spreads from the ring, the colour's sound plays and
// the outlines are redrawn once.
//
// Start order: after the stage loader has filled "Stage Data", before anything that
// registers walkers at its own start (the tutorial director).
class ColorCircleControllerNoInst : public ColorCircleBase {
 public:
  engine::Ref<engine::GameObject> _ColorCircle;   // the ring; inactive while closed
  engine::Ref<engine::GameObject> _SettingPanel;  // input is ignored while it is active

  void Update() override;
  void CheckMouseInput();

  // Registered walkers that still exist, hidden ones included.
  int GetLivingPeople() const;
  int GetBackGroundColor() const { return backGroundColor; }
  int GetInitBGColor() const { return InitBGColor; }
  // The tutorial's way to change the background; nothing when it is that colour already.
  void ChangeColorTutorial(int inputColor);

  // The colour change, step by step; also used by the ring.
  void ChangeColor(int inputColor);

 private:
  bool InputAllowed() const;
};

}  // namespace game
