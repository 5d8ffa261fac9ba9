#include "game/scenes/templates/color_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/colorlayers/color_model.h"
#include "game/colorlayers/color_symbols.h"
#include "game/effects/effect_circle.h"
#include "game/effects/effect_thin_circle.h"
#include "game/rendering/render_depth_edge_one_shot.h"
#include "game/services/stage_manager.h"
#include "game/widgets/canvas_fill.h"

namespace game {

namespace {

engine::render::MaterialPtr RingMaterial() {
  // White and unlit: the sectors' vertex colours are the colours.
  static const engine::render::MaterialPtr material = [] {
    auto m =
        std::make_shared<engine::render::Material>("Color Circle", engine::render::shaders::kUnlit);
    m->SetColor(glm::vec4(1.0f));
    return m;
  }();
  return material;
}

// A white band a little wider than one sector of the ring, centred straight up: behind
// the ring it shows as a frame round the sector it is turned to.
engine::render::MeshPtr ChosenSectorMesh() {
  static const engine::render::MeshPtr mesh = [] {
    constexpr int kSegments = 12;
    constexpr float kHalfSpan = 0.43f;  // radians, a little over half of 45 degrees
    constexpr float kInner = 0.42f;
    constexpr float kOuter = 1.09f;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    for (int i = 0; i <= kSegments; ++i) {
      const float a = -kHalfSpan + 2.0f * kHalfSpan * float(i) / float(kSegments);
      const glm::vec2 direction{std::sin(a), std::cos(a)};
      vertices.push_back(glm::vec3(direction * kInner, 0.0f));
      vertices.push_back(glm::vec3(direction * kOuter, 0.0f));
      if (i == 0) continue;
      const uint32_t k = uint32_t(2 * i);
      triangles.insert(triangles.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
    }
    auto band = std::make_shared<engine::render::Mesh>("Chosen Sector");
    band->SetVertices(std::move(vertices));
    band->SetTriangles(std::move(triangles));
    return band;
  }();
  return mesh;
}

engine::GameObject* BuildRing(engine::World& inputWorld) {
  engine::GameObject* ring = inputWorld.CreateObject("Color Circle");
  ring->AddComponent<engine::render::MeshRenderer>(ColorRingMesh(), RingMaterial());
  ring->GetTransform().SetLocalScale({kColorRingScale, kColorRingScale, 1.0f});
  engine::GameObject* frame = inputWorld.CreateObject("Chosen Sector", ring);
  // Just behind the ring, so only its rims show round the sector.
  frame->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.01f});
  frame->AddComponent<engine::render::MeshRenderer>(ChosenSectorMesh(), RingMaterial());
  frame->SetActive(false);
  // Each sector's colour symbol in the middle of its band, a little in front of the ring.
  for (int i = 0; i < RING_COLOR_COUNT; ++i) {
    const float a = 0.78539816f * float(i);
    CreateColorSymbol(inputWorld, *ring, i, {0.75f * std::sin(a), 0.75f * std::cos(a), -0.01f},
                      glm::vec2(0.22f));
  }
  return ring;
}

// The screen in canvas units, as the canvas's scaler sees it.
glm::vec2 CanvasSize(engine::World& inputWorld, engine::GameObject& inputCanvas) {
  const glm::vec2 screen = engine::ui::UiSystem::ScreenSize(inputWorld);
  auto* scaler = inputCanvas.GetComponent<engine::ui::CanvasScaler>();
  const float scale = scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
  return scale > 0.0f ? screen / scale : screen;
}

engine::GameObject* CreateFullScreenElement(engine::World& inputWorld,
                                            engine::GameObject& inputCanvas,
                                            const char* inputName) {
  engine::GameObject* object = inputWorld.CreateObject(inputName, &inputCanvas);
  auto* rect = object->AddComponent<engine::ui::RectTransform>();
  rect->SetSize(CanvasSize(inputWorld, inputCanvas));
  rect->SetAnchoredPosition({0.0f, 0.0f});
  // And again whenever the window changes size.
  object->AddComponent<CanvasFill>();
  return object;
}

}  // namespace

engine::render::MeshPtr ColorRingMesh() {
  static const engine::render::MeshPtr mesh = [] {
    std::array<glm::vec4, RING_COLOR_COUNT> colors{};
    for (int i = 0; i < RING_COLOR_COUNT; ++i) colors[size_t(i)] = ColorValue(i);
    auto ring = engine::render::Mesh::ColorRing(0.5f, 1.0f, colors);
    ring->SetName("Color Circle");
    return ring;
  }();
  return mesh;
}

engine::ObjectTemplate ColorRippleTemplate() {
  return engine::ObjectTemplate{"Effect Circle", [](engine::World& w) {
                                  static const engine::render::MeshPtr disc =
                                      engine::render::Mesh::Disc(kColorRippleMeshRadius, 96);
                                  engine::GameObject* ripple = w.CreateObject("Effect Circle");
                                  ripple->GetTransform().SetLocalScale(
                                      {kColorRippleStartScale, kColorRippleStartScale, 1.0f});
                                  ripple->AddComponent<engine::render::MeshRenderer>(
                                      disc, ColorMaterials()[0]);
                                  ripple->AddComponent<EffectCircle>();
                                  return ripple;
                                }};
}

engine::ObjectTemplate ThinRippleTemplate() {
  return engine::ObjectTemplate{
      "Effect Thin Circle", [](engine::World& w) {
        static const engine::render::MeshPtr ring = engine::render::Mesh::Ring(0.96f, 1.0f, 96);
        engine::GameObject* thin = w.CreateObject("Effect Thin Circle");
        thin->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
        thin->AddComponent<engine::render::MeshRenderer>(ring, ColorMaterials()[0]);
        thin->AddComponent<EffectThinCircle>();
        return thin;
      }};
}

engine::ObjectTemplate ColorRingTemplate() {
  return engine::ObjectTemplate{"Color Circle", BuildRing};
}

ColorLayerObjects CreateColorLayers(engine::World& inputWorld, engine::GameObject& inputCanvas,
                                    int inputInitBGColor, engine::GameObject* inputEdgeImage,
                                    engine::GameObject* inputSettingPanel) {
  ColorLayerObjects out;
  InstallGameLayers(inputWorld.Layers());
  if (auto* physics = inputWorld.TryGet<engine::Physics2D>())
    ConfigureGameCollisions(*physics, inputWorld.Layers());
  const engine::LayerTable& layers = inputWorld.Layers();
  const std::vector<engine::render::MaterialPtr>& colors = ColorMaterials();
  const int initColor = std::clamp(inputInitBGColor, 0, COLOR_COUNT - 1);

  out.bgQuad = inputWorld.CreateObject("BG Quad");
  out.bgQuad->GetTransform().SetLocalPosition({0.0f, 0.0f, kBGQuadDepth});
  // Far past the view at any aspect the game supports.
  out.bgQuad->GetTransform().SetLocalScale({80.0f, 40.0f, 1.0f});
  auto* bgRenderer = out.bgQuad->AddComponent<engine::render::MeshRenderer>(
      engine::render::Mesh::Quad(), colors[size_t(initColor)]);

  out.colorCircle = BuildRing(inputWorld);
  out.colorCircle->GetTransform().SetLocalPosition({0.0f, 0.0f, -1.0f});
  out.colorCircle->SetActive(false);

  // The outline image first, so the outline pass can be pointed at it. It never takes
  // the pointer: it covers the whole screen.
  out.edgeImage = inputEdgeImage ? inputEdgeImage
                                 : CreateFullScreenElement(inputWorld, inputCanvas, "Edge Image");
  auto* image = out.edgeImage->GetComponent<engine::ui::Image>();
  if (!image) image = out.edgeImage->AddComponent<engine::ui::Image>();
  image->raycastTarget = false;
  out.edgeImage->SetActive(false);

  // The outline camera sees the shown stage elements only. Hidden elements, the
  // background and the ripples stay out of the outline picture, and so do walkers: the
  // picture stands still until the next colour change while they run on, so their
  // outlines would be left behind where they stood.
  out.edgeCamera = inputWorld.CreateObject("Edge Camera");
  out.edgeCamera->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* edgeCamera = out.edgeCamera->AddComponent<engine::render::Camera>();
  edgeCamera->orthographicSize = StageManager::angleOfView;
  edgeCamera->depth = -1.0f;
  edgeCamera->backgroundColor = glm::vec4(0.0f);
  edgeCamera->cullingMask = 0u;
  if (int layer = layers.NameToLayer(LAYER_GROUND); layer >= 0)
    edgeCamera->cullingMask |= engine::LayerTable::Bit(layer);
  auto* oneShot = out.edgeCamera->AddComponent<RenderDepthEdgeOneShot>();
  oneShot->thisCamera = edgeCamera;
  oneShot->m_renderEdgeMat = engine::render::MakeDepthEdgeMaterial();
  oneShot->_EdgeImage = image;

  if (inputSettingPanel) {
    out.settingPanel = inputSettingPanel;
  } else {
    out.settingPanel = CreateFullScreenElement(inputWorld, inputCanvas, "Setting Panel");
    out.settingPanel->SetActive(false);
  }

  engine::GameObject* controllerObject = inputWorld.CreateObject("Color Circle Controller");
  auto* controller = controllerObject->AddComponent<ColorCircleControllerNoInst>();
  controller->_ColorCircle = out.colorCircle;
  controller->_ChosenSector = out.colorCircle->FindChild("Chosen Sector");
  controller->InitBGColor = initColor;
  controller->_BGQuadRenderer = bgRenderer;
  controller->_EffectCircle = ColorRippleTemplate();
  controller->materialColor = colors;
  controller->_EdgeCamera = edgeCamera;
  controller->_EdgeImageObject = out.edgeImage;
  controller->_SettingPanel = out.settingPanel;
  out.controller = controller;
  return out;
}

}  // namespace game
