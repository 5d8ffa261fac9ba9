// The headless game under load: ten walkers pace on 300 small tiles between two walls
// (bench/data/stress_stage.csv) for ten minutes of game time, the game composed as
// `chromawalk --headless` composes it. Beside it the floor for that work: a bare Box2D
// world with the same tiles and ten bodies moving like walkers (the same three fixtures,
// the same speed, three downward circle casts each per step, turning at the walls). The
// ratio of the two CPU times is what the engine and the game add to the physics.
// Target: the game within 1.1 times the bare world.
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "app/world_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/text/text.h"
#include "game/scenes/register_scenes.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/services/stage_manager.h"
#include "game/stagedata/stage_file.h"
#include "game/walkers/people.h"
#include "game/walkers/walker_templates.h"

namespace {

constexpr const char* kStressStage = CHROMA_SOURCE_DIR "/bench/data/stress_stage.csv";
constexpr int kFramesPerSecond = 60;
constexpr int kGameSeconds = 600;
constexpr float kStep = 0.02f;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// ---- the game

int LivingWalkers(engine::World& inputWorld) {
  int n = 0;
  for (engine::GameObject* o : inputWorld.RootObjects())
    if (o->GetComponent<game::People>() && !o->IsRemoved()) ++n;
  return n;
}

// Ten minutes of the stress stage, headless, from the scene load on. Returns the walkers
// alive at the end.
int PlayGame() {
  game::ResetClassWideState();
  game::SetStageFilePath(kStressStage);
  auto g = app::ComposeWorld(app::Platform::HEADLESS,
                             std::make_unique<engine::VirtualClock>(1.0 / kFramesPerSecond),
                             nullptr, nullptr, 1280, 720);
  engine::World& world = *g->world;
  game::StageManager::OpenStage(world, 1);
  for (int frame = 0; frame < kGameSeconds * kFramesPerSecond; ++frame) world.Step();
  const int alive = LivingWalkers(world);
  g.reset();
  game::ResetClassWideState();
  return alive;
}

// ---- the bare Box2D world

constexpr uint16 kGroundBit = 1;
constexpr uint16 kWalkerBit = 2;

struct BareWalker {
  b2Body* body = nullptr;
  b2Fixture* front = nullptr;
  bool running = false;
  float speed = game::People().moveSpeed;
};

class BareStage {
 public:
  explicit BareStage(const game::stagefile::StageData& inputStage) : world_(b2Vec2(0.0f, -9.81f)) {
    world_.SetContinuousPhysics(false);
    b2BodyDef def;
    b2Body* ground = world_.CreateBody(&def);
    for (const game::stagefile::StageObject& tile : inputStage.stageObject) {
      b2PolygonShape box;
      box.SetAsBox(tile.scale.x * 0.5f, tile.scale.y * 0.5f,
                   b2Vec2(tile.position.x, tile.position.y), 0.0f);
      b2FixtureDef f;
      f.shape = &box;
      f.filter.categoryBits = kGroundBit;
      f.filter.maskBits = kWalkerBit;
      ground->CreateFixture(&f);
    }
    entrance_ = b2Vec2(inputStage.entrancePosition.x, inputStage.entrancePosition.y);
    interval_ = inputStage.enterTimeInterval;
    walkersToCome_ = inputStage.enterPeopleMax;
  }

  void Step() {
    if (walkersToCome_ > 0 && (sinceLast_ += kStep) + 1e-6f >= interval_) {
      sinceLast_ = 0.0f;
      --walkersToCome_;
      Spawn();
    }
    for (BareWalker& w : walkers_) Move(w);
    world_.Step(kStep, 8, 3);
    for (BareWalker& w : walkers_)
      if (w.running && TouchesWall(w)) Turn(w);
  }

  int Turns() const { return turns_; }
  int Living() const {
    int n = 0;
    for (const BareWalker& w : walkers_) n += w.body->GetPosition().y > -10.0f ? 1 : 0;
    return n;
  }

 private:
  static b2Fixture* AddBox(b2Body* inputBody, glm::vec2 inputCenter, glm::vec2 inputSize) {
    b2PolygonShape box;
    box.SetAsBox(inputSize.x * 0.5f, inputSize.y * 0.5f, b2Vec2(inputCenter.x, inputCenter.y),
                 0.0f);
    b2FixtureDef f;
    f.shape = &box;
    f.friction = 0.0f;
    f.filter.categoryBits = kWalkerBit;
    f.filter.maskBits = kGroundBit;
    return inputBody->CreateFixture(&f);
  }

  void Spawn() {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.position = entrance_;
    BareWalker w;
    w.body = world_.CreateBody(&def);
    b2CircleShape foot;
    foot.m_radius = game::PeopleShapes::kFootRadius;
    foot.m_p.Set(0.0f, game::PeopleShapes::kFootRadius);
    b2FixtureDef f;
    f.shape = &foot;
    f.friction = 0.0f;
    f.filter.categoryBits = kWalkerBit;
    f.filter.maskBits = kGroundBit;
    w.body->CreateFixture(&f);
    AddBox(w.body, game::PeopleShapes::kCoreCenter, game::PeopleShapes::kCoreSize);
    w.front = AddBox(w.body, game::PeopleShapes::kFrontCenter, game::PeopleShapes::kFrontSize);
    b2MassData mass;
    w.body->GetMassData(&mass);
    mass.mass = 1.0f;
    w.body->SetMassData(&mass);
    walkers_.push_back(w);
  }

  // A walker's step: its three ground casts, then running on or falling.
  void Move(BareWalker& inputWalker) {
    const b2Vec2 feet =
        inputWalker.body->GetPosition() + b2Vec2(0.0f, game::PeopleShapes::kFootRadius + 0.005f);
    const bool nearGround = Cast(feet, 0.755f);
    const bool onGround = Cast(feet, 0.105f);
    const bool landed = Cast(feet, 0.03f);
    benchmark::DoNotOptimize(nearGround);
    if (inputWalker.running && !onGround) inputWalker.running = false;
    if (!inputWalker.running && landed) inputWalker.running = true;
    if (inputWalker.running) inputWalker.body->SetLinearVelocity(b2Vec2(inputWalker.speed, 0.0f));
  }

  bool TouchesWall(const BareWalker& inputWalker) const {
    for (const b2ContactEdge* e = inputWalker.body->GetContactList(); e; e = e->next) {
      const b2Contact* c = e->contact;
      if (c->IsTouching() &&
          (c->GetFixtureA() == inputWalker.front || c->GetFixtureB() == inputWalker.front))
        return true;
    }
    return false;
  }

  void Turn(BareWalker& inputWalker) {
    ++turns_;
    inputWalker.speed = -inputWalker.speed;
    const glm::vec2 center = game::PeopleShapes::kFrontCenter;
    inputWalker.body->DestroyFixture(inputWalker.front);
    inputWalker.front =
        AddBox(inputWalker.body, {inputWalker.speed > 0.0f ? center.x : -center.x, center.y},
               game::PeopleShapes::kFrontSize);
  }

  // A circle of the foot's radius swept straight down over `distance`: Box2D's own
  // shape cast against every tile whose box the sweep reaches.
  bool Cast(b2Vec2 inputOrigin, float inputDistance) {
    struct Collect final : b2QueryCallback {
      std::vector<b2Fixture*>* out;
      bool ReportFixture(b2Fixture* f) override {
        if (f->GetFilterData().categoryBits == kGroundBit) out->push_back(f);
        return true;
      }
    } collect;
    candidates_.clear();
    collect.out = &candidates_;
    const float r = game::PeopleShapes::kFootRadius;
    b2AABB box;
    box.lowerBound = inputOrigin - b2Vec2(r, r + inputDistance);
    box.upperBound = inputOrigin + b2Vec2(r, r);
    world_.QueryAABB(&collect, box);
    b2CircleShape circle;
    circle.m_radius = r;
    bool met = false;
    for (b2Fixture* f : candidates_) {
      b2ShapeCastInput input;
      input.proxyA.Set(f->GetShape(), 0);
      input.proxyB.Set(&circle, 0);
      input.transformA = f->GetBody()->GetTransform();
      input.transformB.Set(inputOrigin, 0.0f);
      input.translationB.Set(0.0f, -inputDistance);
      b2ShapeCastOutput output;
      if (b2ShapeCast(&output, &input)) met = true;
    }
    return met;
  }

  b2World world_;
  std::vector<BareWalker> walkers_;
  std::vector<b2Fixture*> candidates_;
  b2Vec2 entrance_{0.0f, 0.0f};
  float interval_ = 1.0f;
  float sinceLast_ = 0.0f;
  int walkersToCome_ = 0;
  int turns_ = 0;
};

game::stagefile::StageData StressStageData() {
  const engine::text::TextResult text = engine::text::ReadTextFile(kStressStage);
  const game::stagefile::StageReadResult read =
      text ? game::stagefile::ReadStageFile(text.text) : game::stagefile::StageReadResult{};
  if (!read.Ok() || read.file.stageData.empty()) return {};
  return read.file.stageData[0];
}

struct BareOutcome {
  int alive = 0;
  int turns = 0;
};

BareOutcome PlayBare(const game::stagefile::StageData& inputStage) {
  BareStage stage(inputStage);
  for (int step = 0; step < int(float(kGameSeconds) / kStep + 0.5f); ++step) stage.Step();
  return {stage.Living(), stage.Turns()};
}

// ---- the benchmarks: one iteration is ten minutes of game time

void BM_StressGame(benchmark::State& state) {
  int alive = 0;
  for (auto _ : state) alive = PlayGame();
  state.counters["alive"] = alive;
  state.counters["game_s_per_cpu_s"] =
      benchmark::Counter(kGameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StressGame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StressBareBox2D(benchmark::State& state) {
  const game::stagefile::StageData stage = StressStageData();
  BareOutcome outcome;
  for (auto _ : state) outcome = PlayBare(stage);
  state.counters["alive"] = outcome.alive;
  state.counters["turns"] = outcome.turns;
  state.counters["game_s_per_cpu_s"] =
      benchmark::Counter(kGameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StressBareBox2D)->Unit(benchmark::kMillisecond)->Iterations(1);

// Both in turn within each iteration, so that a busy machine slows both alike: the game's
// CPU time over the bare world's.
void BM_StressGameOverBare(benchmark::State& state) {
  const game::stagefile::StageData stage = StressStageData();
  double gameCpu = 0.0, bareCpu = 0.0;
  for (auto _ : state) {
    const double t0 = ThreadCpuSeconds();
    benchmark::DoNotOptimize(PlayBare(stage).alive);
    const double t1 = ThreadCpuSeconds();
    benchmark::DoNotOptimize(PlayGame());
    const double t2 = ThreadCpuSeconds();
    bareCpu += t1 - t0;
    gameCpu += t2 - t1;
  }
  state.counters["ratio"] = bareCpu > 0.0 ? gameCpu / bareCpu : 0.0;
}
BENCHMARK(BM_StressGameOverBare)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
