#pragma once
#include "engine/core/object_template.h"
#include "engine/render/mesh.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class ColorCircleControllerNoInst;

// The ring's local scale: its outer radius in world units (the inner one is half).
inline constexpr float kColorRingScale = 1.6f;
// A colour ripple starts this small and grows to four times its mesh, which then reaches
// well past every corner of the screen from any press point.
inline constexpr float kColorRippleMeshRadius = 6.0f;
inline constexpr float kColorRippleStartScale = 0.05f;
// The background quad lies behind every ripple (ripples stay at z 0.199 and nearer).
inline constexpr float kBGQuadDepth = 1.0f;

// Eight sectors in colour-table order clockwise from the top, inner radius 0.5 and outer
// radius 1 at scale 1, coloured through the vertex colours.
engine::render::MeshPtr ColorRingMesh();

// "Effect Circle": a colour ripple (EffectCircle on a disc).
engine::ObjectTemplate ColorRippleTemplate();
// "Effect Thin Circle": the goal's thin ring (EffectThinCircle on a narrow ring).
engine::ObjectTemplate ThinRippleTemplate();
// "Color Circle": the ring as a template, for the instancing controller.
engine::ObjectTemplate ColorRingTemplate();

// Everything of the colour ring in a stage scene.
struct ColorLayerObjects {
  ColorCircleControllerNoInst* controller = nullptr;  // on "Color Circle Controller"
  engine::GameObject* colorCircle = nullptr;          // the ring, closed
  engine::GameObject* bgQuad = nullptr;               // "BG Quad"
  engine::GameObject* edgeCamera = nullptr;           // the one-shot outline camera
  engine::GameObject* edgeImage = nullptr;            // the outline image, hidden until a refresh
  engine::GameObject* settingPanel = nullptr;         // the settings panel, closed
};

// Builds the colour pieces of a stage scene: the game's layers and collision matrix, the
// "BG Quad", the closed ring, the outline camera with its one-shot outline pass, the
// outline image on the canvas (on `inputEdgeImage` when given, else a new "Edge Image"),
// the settings panel (`inputSettingPanel`, else an empty, closed "Setting Panel" under the
// canvas) and "Color Circle Controller" wired to all of them with the ten colour
// materials. Build it after the stage loader and before the tutorial director, so their
// starts come in the order the controller needs.
ColorLayerObjects CreateColorLayers(engine::World& inputWorld, engine::GameObject& inputCanvas,
                                    int inputInitBGColor,
                                    engine::GameObject* inputEdgeImage = nullptr,
                                    engine::GameObject* inputSettingPanel = nullptr);

}  // namespace game
