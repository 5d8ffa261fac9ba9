#include "game/walkers/walker_templates.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/colorlayers/color_model.h"
#include "game/colorlayers/color_symbols.h"
#include "game/effects/effect_explosion_force.h"
#include "game/effects/effect_stage_start.h"
#include "game/walkers/judge_ground.h"
#include "game/walkers/people.h"
#include "game/walkers/people_burst.h"
#include "game/walkers/people_collider_core.h"
#include "game/walkers/people_collider_horizontal.h"
#include "game/walkers/people_figure.h"

namespace game {

namespace {

// The game's layer of that name; the names are put in place if a scene has not yet.
int GameLayer(engine::World& world, const char* name) {
  int layer = world.Layers().NameToLayer(name);
  if (layer < 0) {
    InstallGameLayers(world.Layers());
    layer = world.Layers().NameToLayer(name);
  }
  return layer;
}

engine::render::MaterialPtr ColorMaterial(int index) {
  return ColorMaterials()[size_t(index)];
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The walker

engine::ObjectTemplate PeopleTemplate() {
  engine::ObjectTemplate t;
  t.name = "People";
  t.build = [](engine::World& world) {
    engine::GameObject* root = world.CreateObject("People");
    auto* body = root->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::DYNAMIC);
    body->SetFreezeRotation(true);
    body->SetMass(1.0f);

    // The animator before the walker: on re-enable it resets first, then the walker
    // gives it back its run animation.
    auto* animator = root->AddComponent<engine::animation::Animator>(PeopleAnimatorController());
    PeopleRig rig = BuildPeopleFigure(world, *root, ColorMaterial(COLOR_COUNT - 1));

    engine::GameObject* feet = world.CreateObject("Foot Collider", root);
    feet->GetTransform().SetLocalPosition({0.0f, PeopleShapes::kFootRadius, 0.0f});
    auto* foot = feet->AddComponent<engine::CircleCollider2D>(PeopleShapes::kFootRadius);
    foot->SetFriction(0.0f);  // the running speed is set every step; nothing may brake it

    auto* judge = root->AddComponent<JudgeGround>();
    judge->ColliderObject = feet;
    judge->CircleRadius = PeopleShapes::kFootRadius;
    judge->StageDataLayerMask = engine::LayerTable::Bit(GameLayer(world, LAYER_GROUND));

    auto* people = root->AddComponent<People>();
    people->_Rigidbody2D = body;
    people->_Renderer = rig.renderer;
    people->_Animator = animator;
    people->_JudgeGround = judge;
    people->_ColliderObject = feet;
    people->_RightToeBone = rig.rightToe;
    people->_LeftToeBone = rig.leftToe;
    people->_EffectExplosion = ExplosionTemplate();
    people->isSound = true;
    // The colour's symbol on the chest, on both sides of the body: whichever way the
    // walker runs, one faces the camera. Init gives them the colour.
    if (engine::GameObject* spine = root->FindDescendant("Spine"))
      for (float side : {-1.0f, 1.0f})
        people->_ColorSymbols.push_back(
            CreateColorSymbol(world, *spine, -1,
                              {0.0f, PeopleFigureSize::kSpine * 0.55f, 0.125f * side},
                              glm::vec2(kPeopleSymbolSize))
                ->GetComponent<ColorSymbol>());

    engine::GameObject* core = world.CreateObject("Core Collider", root);
    core->GetTransform().SetLocalPosition({PeopleShapes::kCoreCenter, 0.0f});
    core->AddComponent<engine::BoxCollider2D>(PeopleShapes::kCoreSize)->SetFriction(0.0f);
    core->AddComponent<PeopleColliderCore>()->_People = people;

    engine::GameObject* front = world.CreateObject("Front Collider", root);
    front->GetTransform().SetLocalPosition({PeopleShapes::kFrontCenter, 0.0f});
    front->AddComponent<engine::BoxCollider2D>(PeopleShapes::kFrontSize)->SetFriction(0.0f);
    front->AddComponent<PeopleColliderHorizontal>()->_People = people;

    // On "People", which touches shown ground but not other walkers: walkers pass
    // through each other, so another walker is never a wall or burying ground.
    SetLayerRecursively(*root, GameLayer(world, LAYER_PEOPLE));
    return root;
  };
  return t;
}

People* SpawnPeople(engine::World& inputWorld, const engine::ObjectTemplate& inputTemplate,
                    glm::vec2 inputPosition, engine::render::MaterialPtr inputMaterial) {
  engine::GameObject* walker = inputTemplate.Instantiate(inputWorld, {inputPosition, 0.0f});
  auto* people = walker ? walker->GetComponent<People>() : nullptr;
  if (people && inputMaterial) people->Init(std::move(inputMaterial));
  return people;
}

// ---------------------------------------------------------------------------------------
// The burst

engine::ObjectTemplate ExplosionTemplate() {
  engine::ObjectTemplate t;
  t.name = "Effect Explosion";
  t.build = [](engine::World& world) {
    static const engine::render::MeshPtr cube = engine::render::Mesh::Cube(1.0f);
    static const engine::render::MaterialPtr debrisMaterial =
        engine::render::MakeColorMaterial("Debris", {0.92f, 0.9f, 0.86f, 1.0f});
    engine::GameObject* root = world.CreateObject("Effect Explosion");
    auto* sparks = root->AddComponent<BurstParticles>();
    sparks->duration = kExplosionDuration;
    root->AddComponent<EffectExplosionForce>();
    const int debris = GameLayer(world, LAYER_DEBRIS);
    for (int i = 0; i < kExplosionPieces; ++i) {
      engine::GameObject* piece = world.CreateObject("Debris " + std::to_string(i), root);
      piece->GetTransform().SetLocalPosition(
          {i % 2 ? 0.15f : -0.15f, i / 2 ? 0.15f : -0.15f, 0.0f});
      piece->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f * float(i)});
      auto* body = piece->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::DYNAMIC);
      body->SetMass(40.0f);  // full strength sends a piece off at 15 units per second
      piece->SetLayer(debris);
      // Two colliders per piece: an L of two small bars, pushed as one piece.
      for (int k = 0; k < 2; ++k) {
        engine::GameObject* bar = world.CreateObject("Collider " + std::to_string(k), piece);
        bar->SetTag(EffectExplosionForce::kDebrisTag);
        bar->SetLayer(debris);
        const glm::vec2 size = k == 0 ? glm::vec2(0.2f, 0.07f) : glm::vec2(0.07f, 0.2f);
        bar->GetTransform().SetLocalPosition(
            {k == 0 ? 0.0f : -0.065f, k == 0 ? -0.065f : 0.0f, 0.0f});
        bar->GetTransform().SetLocalScale({size, 0.07f});
        bar->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f));
        bar->AddComponent<engine::render::MeshRenderer>(cube, debrisMaterial);
      }
    }
    return root;
  };
  return t;
}

// ---------------------------------------------------------------------------------------
// The stage-start cover

engine::ObjectTemplate StageStartTemplate() {
  engine::ObjectTemplate t;
  t.name = "Effect Stage Start";
  t.build = [](engine::World& world) {
    static const engine::render::MaterialPtr coverMaterial = [] {
      auto m = std::make_shared<engine::render::Material>("Stage Start Cover",
                                                          engine::render::shaders::kUnlit);
      m->SetColor({0.06f, 0.06f, 0.1f, 1.0f});
      return m;
    }();
    // Wide enough that even the dot the mask starts as leaves the view covered.
    static const engine::render::MeshPtr ring =
        engine::render::Mesh::Ring(kStageStartMaskRadius, kStageStartMaskRadius * 1000.0f, 96);
    engine::GameObject* root = world.CreateObject("Effect Stage Start");
    root->GetTransform().SetLocalPosition({0.0f, 0.0f, -5.0f});
    engine::GameObject* mask = world.CreateObject("Circle Sprite Mask", root);
    mask->GetTransform().SetLocalScale(glm::vec3(kStageStartMaskStartScale));
    engine::GameObject* cover = world.CreateObject("Cover", mask);
    auto* coverRenderer = cover->AddComponent<engine::render::MeshRenderer>(ring, coverMaterial);
    coverRenderer->SetEnabled(false);  // the effect shows it when it comes into being
    auto* effect = root->AddComponent<EffectStageStart>();
    effect->_CircleSpriteMask = mask;
    effect->_CoverRenderer = coverRenderer;
    return root;
  };
  return t;
}

}  // namespace game
