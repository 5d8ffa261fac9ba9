#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/object_template.h"
#include "engine/ui/shape_raster.h"
#include "game/scenes/scene_parts.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace engine::ui {
class Button;
class RichLabel;
}  // namespace engine::ui

namespace game {

class EffectSelectWhite;

// The pieces the scenes around the stages (title, ending, thank-you, how to play, stage
// select) are made of. World units: the camera shows 9 units up on 16:9 and wider
// screens and at least 16 across on narrower ones; 80 canvas units make one world unit.

// The front scenes' light backdrop colour, and the dark of their texts and buttons.
inline constexpr glm::vec4 kFrontBackground{0.95f, 0.95f, 0.93f, 1.0f};
inline constexpr glm::vec4 kFrontInk{0.16f, 0.16f, 0.2f, 1.0f};

// "Main Camera" for a front scene: the store's view size, and the post-processing of the
// graphics level, followed at once when the level changes. `inputCenter` is where it
// looks (its z stays -10).
engine::GameObject* CreateFrontCamera(engine::World& inputWorld,
                                      glm::vec2 inputCenter = {0.0f, 0.0f});

// The game's layers and collision matrix, as stage scenes have them, so walkers stand on
// "Ground" and pass through each other.
void InstallFrontPhysics(engine::World& inputWorld);

// World units to canvas units: the same on every screen shape (the camera shows 16 world
// units across the canvas's 1280, or 9 up its 720).
inline constexpr float kCanvasUnitsPerWorldUnit = 80.0f;

// A static floor the figures run on, on "Ground", its top at `inputTop`, reaching from
// `inputMinX` to `inputMaxX`; it looks like a grey slab with a band of the ring's colours
// under it, drawn on `inputCanvas` for a camera looking at (0, `inputCameraY`).
engine::GameObject* CreateFrontFloor(engine::World& inputWorld, engine::GameObject& inputCanvas,
                                     float inputMinX, float inputMaxX, float inputTop,
                                     float inputCameraY = 0.0f);

// Soft rings of the ring's colours behind everything: the ripples of a colour change,
// standing still.
void CreateBackdropRipples(engine::World& inputWorld, glm::vec2 inputCenter);

// The game's name in blocks of the ring's colours, an image under `inputParent` centred on
// `inputCenter` (canvas units), its letters `inputCell` canvas units a block (five blocks
// high). Drawn once into a texture of its own.
engine::GameObject* CreateBlockTitle(engine::World& inputWorld, engine::GameObject& inputParent,
                                     const std::string& inputName, glm::vec2 inputCenter,
                                     float inputCell);
// The title text the blocks spell, and its size in blocks.
inline constexpr const char* kBlockTitleText = "CHROMAWALK";
glm::ivec2 BlockTextSize(const std::string& inputText);

// ---- figures
// A walking figure of a front scene: the walker in colour `inputColor` with that colour's
// run, its landing sound off, and the front component that runs it: TitlePeople (it drops
// in at the title's release point every 12 s) or EndingPeople (it leaves as through a goal
// after 12 s and comes in again from the left). `inputStartTime` is where in its cycle it
// starts; the template places it at `inputPosition`.
enum class FrontFigure { TITLE, ENDING };
engine::ObjectTemplate FrontFigureTemplate(FrontFigure inputKind, int inputColor,
                                           float inputStartTime, glm::vec3 inputPosition);

// ---- the canvas
// Texts come from the strings table through the localizers, in the language of the
// setting: the title's follow a change made in its settings panel at once
// (TextFollow::EVERY_FRAME), the other scenes' show it at their next load.

// A label with a soft outline, under `inputParent`.
engine::GameObject* CreateFrontText(engine::World& inputWorld, engine::GameObject& inputParent,
                                    const std::string& inputName, const std::string& inputTextId,
                                    glm::vec2 inputPosition, glm::vec2 inputSize,
                                    float inputFontSize, glm::vec4 inputColor = kFrontInk,
                                    TextFollow inputFollow = TextFollow::ON_LOAD);

// The prompt to tap: a blinking label, inactive until its scene shows it.
engine::GameObject* CreateTapPrompt(engine::World& inputWorld, engine::GameObject& inputCanvas,
                                    const std::string& inputTextId, glm::vec2 inputPosition,
                                    TextFollow inputFollow = TextFollow::ON_LOAD);

// Keeps `inputElement` at `inputOffset` from the screen's edge or corner `inputAnchor` on
// every screen shape (ScreenEdgeAnchor).
void AnchorToScreenEdge(engine::GameObject& inputElement, glm::vec2 inputAnchor,
                        glm::vec2 inputOffset);

// A round button with an icon, kept at `inputOffset` from the screen's edge or corner
// `inputAnchor` (see ScreenEdgeAnchor). Its image takes the presses.
engine::GameObject* CreateRoundButton(engine::World& inputWorld, engine::GameObject& inputCanvas,
                                      const std::string& inputName,
                                      engine::ui::ImageShape inputIcon, glm::vec2 inputAnchor,
                                      glm::vec2 inputOffset, engine::ui::Button*& outButton,
                                      float inputSize = 88.0f);

// A wide rounded button with an icon and a text of the strings table, kept at
// `inputOffset` from the screen's edge or corner `inputAnchor`.
engine::GameObject* CreateLabelButton(engine::World& inputWorld, engine::GameObject& inputCanvas,
                                      const std::string& inputName,
                                      engine::ui::ImageShape inputIcon,
                                      const std::string& inputTextId, glm::vec2 inputAnchor,
                                      glm::vec2 inputOffset, glm::vec2 inputSize,
                                      engine::ui::Button*& outButton,
                                      TextFollow inputFollow = TextFollow::ON_LOAD);

// The settings button at the top right of any screen, "Button Setting", and the closed
// settings panel it opens; answers the panel's group, "Setting Panel".
engine::GameObject* CreateFrontSettingPanel(engine::World& inputWorld,
                                            engine::GameObject& inputCanvas,
                                            TextFollow inputFollow = TextFollow::ON_LOAD);

// "Image White Flash" on a canvas of its own above every other: the full-screen white
// that opens a stage, transparent and switched off until a tap starts it.
EffectSelectWhite* CreateWhiteFlash(engine::World& inputWorld);

// The cover an upright screen gets, asking for it to be turned, above everything.
void CreatePortraitCover(engine::World& inputWorld);

}  // namespace game
