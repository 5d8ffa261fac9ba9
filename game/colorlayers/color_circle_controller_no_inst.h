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
// The same change can be had without a drag, for players who cannot drag or prefer not
// to: a short tap on the playfield opens the ring and leaves it open, and a second tap on
// a sector chooses it (a tap anywhere else, or CancelRing, closes it unchanged); keys 1 to
// 8 choose the sectors in ring order and show the ring for a moment with the chosen
// sector framed; a game controller's shoulder buttons step round the ring. A drag let go
// inside the ring's hole changes nothing. Every way ends in
// ChangeColor, so a stage plays out the same whichever is used. The tutorial, which
// teaches the drag, keeps to the drag.
//
// Start order: after the stage loader has filled "Stage Data", before anything that
// registers walkers at its own start (the tutorial director).
class ColorCircleControllerNoInst : public ColorCircleBase {
 public:
  // A press let go within this many real seconds, without ever leaving the ring's hole,
  // is a tap that leaves the ring open.
  static constexpr float kShortTapSeconds = 0.3f;
  // How long the ring stays in sight after a key chose a colour.
  static constexpr float kKeyRingSeconds = 0.6f;

  enum class RingMode {
    CLOSED,
    HELD,      // opened by a press that is still down
    OPEN,      // left open by a short tap, waiting for the tap that chooses
    KEY_SHOWN  // shown for a moment after a key chose
  };

  engine::Ref<engine::GameObject> _ColorCircle;   // the ring; inactive while closed
  engine::Ref<engine::GameObject> _SettingPanel;  // input is ignored while it is active
  engine::Ref<engine::GameObject> _ChosenSector;  // on the ring: frames a key's choice

  RingMode ringMode = RingMode::CLOSED;
  double pressRealTime = 0.0;  // when the held press went down
  bool leftHole = false;       // the held press has been outside the ring's hole
  float keyRingTimeLeft = 0.0f;

  void Update() override;
  void CheckMouseInput();
  void CheckKeyInput();

  // Chooses ring sector `inputSector` (0..7) as keys do: the ring shows where it is, or
  // in the middle of the view, with the sector framed, and the colour changes unless it
  // is the background's already.
  void ChooseSector(int inputSector);
  // Closes an open ring without changing anything (Escape). False when none was open.
  bool CancelRing();
  bool IsRingOpen() const { return ringMode != RingMode::CLOSED; }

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
  // Keys and the tap that leaves the ring open: everywhere but in the tutorial.
  bool OtherWaysAllowed() const;
  void CloseRing();
  void FrameSector(int inputSector);
  float InnerRadius(const engine::GameObject& inputRing) const;
};

}  // namespace game
