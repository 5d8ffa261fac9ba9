#include "game/stagedata/replay.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/goal.h"
#include "game/stageplay/main_manager.h"
#include "game/walkers/people.h"

namespace game {

namespace {

constexpr double kFramesPerSecond = 60.0;
// Frames from the press to the frame the finger is in the sector.
constexpr int kPressLead = 1;
// Into the middle of the ring's band, which runs from half the radius to the radius.
constexpr float kSectorReach = 0.75f;
// Sector centres, clockwise from straight up.
constexpr float kSectorAngle = 0.78539816f;  // 45 degrees

}  // namespace

// ---- the player

void ReplayPlayer::Start() {
  releaseFrame_ = -1;
  nextFreeFrame_ = 0;
  nextAction = 0;
  gameFrames = 0.0;
  outPeople = 0;
  lostPeople = 0;
  watched_.clear();
  controller_ = Controller();
}

void ReplayPlayer::Update() {
  const float delta = GetTime().deltaTime;
  if (!speedApplied_) {
    // After the state machine's start, which sets normal speed.
    speedApplied_ = true;
    if (playSpeed != 1.0f) GetWorld().SetTimeScale(playSpeed);
  }
  // The colour changes kPressLead + 1 frames after the gesture is scripted; steps of this
  // frame's length are the best guess of how far the game gets meanwhile.
  const double step = double(delta) * kFramesPerSecond;
  const double lead = step * double(kPressLead + 1);
  ReleaseHeldGesture(step, lead);
  while (nextAction < replay.actions.size() &&
         gameFrames + lead + 1e-3 >= double(replay.actions[nextAction].frame)) {
    if (!ScheduleGesture(replay.actions[nextAction].color)) break;  // the finger is still busy
    ++nextAction;
  }
  gameFrames += step;
  Tally();
}

ColorCircleControllerNoInst* ReplayPlayer::Controller() const {
  engine::GameObject* object = GetWorld().Find("Color Circle Controller");
  return object ? object->GetComponent<ColorCircleControllerNoInst>() : nullptr;
}

glm::vec2 ReplayPlayer::PressPoint() const {
  engine::render::Camera* camera = engine::render::Camera::Main(GetWorld());
  if (!camera) return glm::vec2(0.0f);
  // The middle of the view: the controls stand along the edges of the screen.
  return glm::vec2(float(camera->PixelWidth()), float(camera->PixelHeight())) * 0.5f;
}

glm::vec2 ReplayPlayer::SectorPoint(int inputColor) const {
  engine::render::Camera* camera = engine::render::Camera::Main(GetWorld());
  const glm::vec2 press = PressPoint();
  if (!camera) return press;
  float ringScale = 1.0f;
  if (ColorCircleControllerNoInst* controller = controller_ ? controller_.Get() : Controller())
    if (engine::GameObject* ring = controller->_ColorCircle.Get())
      ringScale = ring->GetTransform().LocalScale().x;
  const float angle = float(inputColor) * kSectorAngle;
  const glm::vec3 pressWorld = camera->ScreenToWorldPoint(glm::vec3(press, 0.0f));
  const glm::vec3 target =
      pressWorld + glm::vec3(std::sin(angle), std::cos(angle), 0.0f) * (kSectorReach * ringScale);
  return glm::vec2(camera->WorldToScreenPoint(target));
}

bool ReplayPlayer::ScheduleGesture(int inputColor) {
  auto* input = GetWorld().TryGet<engine::input::Input>();
  auto* script = input ? dynamic_cast<engine::input::ScriptedInput*>(input->Source()) : nullptr;
  if (!script) {
    GetWorld().GetLog().Write("ReplayPlayer: no scripted input to play the replay through");
    return true;
  }
  const int frame = script->Frame();
  // Each gesture has frames of its own: at a higher speed, choices a few game frames apart
  // fall into the frames of the gesture before, which would swallow one of them.
  if (frame < nextFreeFrame_ || releaseFrame_ >= 0) return false;
  const glm::vec2 press = PressPoint();
  const glm::vec2 sector = SectorPoint(inputColor);
  script->Press(frame, press);
  script->Move(frame + kPressLead, sector);
  if (holdFrames <= 0) {
    script->Release(frame + kPressLead + 1, sector);
    nextFreeFrame_ = frame + kPressLead + 2;
    return true;
  }
  earliestReleaseFrame_ = frame + kPressLead + 1;
  releaseFrame_ = earliestReleaseFrame_ + holdFrames;
  heldAt_ = sector;
  return true;
}

void ReplayPlayer::ReleaseHeldGesture(double inputStep, double inputLead) {
  if (releaseFrame_ < 0) return;
  auto* input = GetWorld().TryGet<engine::input::Input>();
  auto* script = input ? dynamic_cast<engine::input::ScriptedInput*>(input->Source()) : nullptr;
  if (!script) return;
  const int now = script->Frame();
  // Letting go with the move into the sector would take the change back.
  if (now < earliestReleaseFrame_) return;
  // The next gesture is scripted in the next frame; its press needs the finger up first.
  const bool nextDue =
      nextAction < replay.actions.size() &&
      gameFrames + inputStep + inputLead + 1e-3 >= double(replay.actions[nextAction].frame);
  if (now < releaseFrame_ && !nextDue) return;
  script->Release(now, heldAt_);
  releaseFrame_ = -1;
}

void ReplayPlayer::Tally() {
  ColorCircleControllerNoInst* controller = controller_.Get();
  if (!controller) return;
  // The registry only grows, and each walker keeps its slot.
  for (size_t k = watched_.size(); k < size_t(controller->peopleObjectLength); ++k)
    watched_.push_back({controller->peopleObject[k].sceneObject, {}, false});
  for (Watched& entry : watched_) {
    if (entry.object.GetHandle().IsNone()) continue;  // counted already
    engine::GameObject* object = entry.object.Get();
    if (object && !object->IsRemoved()) {
      if (!entry.people) entry.people = object->GetComponent<People>();
      if (People* people = entry.people.Get())
        entry.leaving = people->peopleState == PeopleState::EXIT ||
                        people->peopleState == PeopleState::ENDEFFECT;
      continue;
    }
    ++(entry.leaving ? outPeople : lostPeople);
    entry.object.Reset();
  }
}

ReplayPlayer* AddReplayPlayer(engine::World& inputWorld, const Replay& inputReplay,
                              float inputPlaySpeed) {
  auto* player = inputWorld.CreateObject("Replay Player")->AddComponent<ReplayPlayer>();
  player->replay = inputReplay;
  player->playSpeed = inputPlaySpeed;
  return player;
}

namespace {

template <class T>
T* Named(engine::World& inputWorld, const char* inputName) {
  engine::GameObject* object = inputWorld.Find(inputName);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

StageOutcome CurrentOutcome(engine::World& inputWorld, int inputFrames) {
  StageOutcome outcome;
  outcome.frames = inputFrames;
  outcome.state = MainManager::gameState;
  Goal* goal = Named<Goal>(inputWorld, "Goal");
  Entrance* entrance = Named<Entrance>(inputWorld, "Entrance");
  if (goal && entrance) {
    const glm::ivec3 stars = entrance->stageStarPeople;
    const int count = goal->exitPeopleCount;
    outcome.stars = count >= stars.z ? 3 : count >= stars.y ? 2 : count >= stars.x ? 1 : 0;
  }
  if (ReplayPlayer* player = Named<ReplayPlayer>(inputWorld, "Replay Player")) {
    outcome.out = player->outPeople;
    outcome.lost = player->lostPeople;
  }
  return outcome;
}

bool StageFinished(engine::World& inputWorld) {
  return StageFinished(Named<Entrance>(inputWorld, "Entrance"),
                       Named<ColorCircleControllerNoInst>(inputWorld, "Color Circle Controller"));
}

bool StageFinished(const Entrance* inputEntrance,
                   const ColorCircleControllerNoInst* inputController) {
  const GameState state = MainManager::gameState;
  if (state == GameState::NEXT_STAGE) return true;
  // A result on its way is seen through to the tap, whoever is left.
  if (state != GameState::START && state != GameState::INGAME) return false;
  const Entrance* entrance = inputEntrance;
  const ColorCircleControllerNoInst* controller = inputController;
  if (!entrance || !controller) return false;
  const bool released = entrance->enterPeopleCount <= 0 && !entrance->isDecreasePeopleCount;
  return released && controller->GetLivingPeople() == 0;
}

StageOutcome PlayUntilFinished(engine::World& inputWorld, int inputFrameLimit) {
  int frames = 0;
  // The stage's pieces, looked up once they exist (after the first frame).
  engine::Ref<Entrance> entrance;
  engine::Ref<ColorCircleControllerNoInst> controller;
  while (frames < inputFrameLimit) {
    inputWorld.Step();
    ++frames;
    if (!entrance) entrance = Named<Entrance>(inputWorld, "Entrance");
    if (!controller)
      controller = Named<ColorCircleControllerNoInst>(inputWorld, "Color Circle Controller");
    if (StageFinished(entrance.Get(), controller.Get())) break;
  }
  // The tally sees a walker's removal one frame late; take it in before answering.
  if (ReplayPlayer* player = Named<ReplayPlayer>(inputWorld, "Replay Player")) player->Tally();
  return CurrentOutcome(inputWorld, frames);
}

}  // namespace game
