/*
 * Builds a small scene in code: coloured cubes, a colour ring, a pulsing disc, one test picture
 * shown both as a world sprite and as a UI image, and an outline camera whose result goes to a
 * screen-sized UI image. Build() makes the common scene; the other variants call it first and then
 * add a cube mover or replace the camera's post-processing. The outline image starts hidden, and a
 * component that runs once in the first frame asks for the outline render and then shows it.
 * Objects are looked up by name after Build(), so the names used there must match those lookups.
 */
#include "demo/render_demo_scene.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_draw.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/rendering/edge_test.h"
#include "game/rendering/main_camera_setting.h"
#include "game/rendering/render_depth_edge_one_shot.h"

namespace game::render_demo {
namespace {

using namespace engine::render;

// Grows the ripple disc from small to large and starts again, fading as it grows.
class RippleLoop : public engine::Component {
 public:
  // Seconds from smallest to largest; it is a divisor below and must not be zero.
  float period = 2.0f;
  void Update() override {
    // fmod keeps the overshoot, so the cycle does not drift: with a period of 2, 1.99 + 0.02 goes
    // on from 0.01 and not from 0.
    elapsed_ = std::fmod(elapsed_ + GetTime().deltaTime, period);
    float t = elapsed_ / period;
    // The scale runs from 0.5 to 3 while the alpha falls from 0.8 to 0. Halfway, t = 0.5 gives
    // scale 1.75 and alpha 0.4.
    GetTransform().SetLocalScale(glm::vec3(0.5f + 2.5f * t, 0.5f + 2.5f * t, 1.0f));
    if (auto* r = Object().GetComponent<MeshRenderer>())
      r->Material()->SetColor({0.3f, 0.9f, 1.0f, 0.8f * (1.0f - t)});
  }

 private:
  float elapsed_ = 0.0f;
};

// Refreshes the outlines once, in the first frame, as a colour change would.
class FirstOutline : public engine::Component {
 public:
  engine::Ref<Camera> _EdgeCamera;
  engine::Ref<engine::GameObject> _EdgeImageObject;
  void Update() override {
    if (_EdgeCamera) {
      // Enabled before Render(), so the camera is on when it is asked for a picture even if it was
      // switched off before.
      _EdgeCamera->SetEnabled(true);
      _EdgeCamera->Render();
    }
    // Shown only after the render request, since Build() leaves the image inactive until there is
    // something to show.
    if (_EdgeImageObject) _EdgeImageObject->SetActive(true);
    SetEnabled(false);
  }
};

// Moves the green cube once and refreshes the outlines, as a colour change would.
class MoveAndRefresh : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _Cube;
  engine::Ref<Camera> _EdgeCamera;
  void Update() override {
    // Counts its own updates and acts on number kMoveFrame: with a value of 3, the first two
    // updates return here.
    if (++frames_ < kMoveFrame) return;
    // The cube moves before the outline camera renders, so the new outlines are those of the new
    // position. A missing cube skips the move but not the refresh.
    if (_Cube)
      _Cube->GetTransform().SetPosition(_Cube->GetTransform().Position() +
                                        glm::vec3(kMoveDistance, 0, 0));
    if (_EdgeCamera) {
      _EdgeCamera->SetEnabled(true);
      _EdgeCamera->Render();
    }
    // Without this the count stays past kMoveFrame and the cube would move again in every later
    // frame.
    SetEnabled(false);
  }

 private:
  int frames_ = 0;
};

}  // namespace

namespace {

// The demo with its post-processing fixed, whatever the graphics level says.
void BuildWithProfile(engine::World& inputWorld, PostProcessProfilePtr inputProfile) {
  // Build() has closed its own build block when it returns, so the camera can be found by name and
  // changed.
  Build(inputWorld);
  engine::GameObject* camera = inputWorld.Find("Main Camera");
  if (!camera) return;
  // Switched off so that this component does not replace the fixed profile with one of its own.
  if (auto* setting = camera->GetComponent<MainCameraSetting>()) setting->SetEnabled(false);
  if (auto* post = camera->GetComponent<PostProcessing>()) {
    post->profile = inputProfile;
    // A null profile turns post-processing off altogether, which is how the plain scene is made.
    post->SetEnabled(inputProfile != nullptr);
  }
}

}  // namespace

void Register(engine::World& inputWorld) {
  inputWorld.RegisterScene(kSceneName, Build);
  inputWorld.RegisterScene(kMovedSceneName, BuildMoved);
  // A scene builder takes only the world, so the lambda supplies the profile.
  inputWorld.RegisterScene(kMediumSceneName, [](engine::World& inputScene) {
    BuildWithProfile(inputScene, PostProcessProfile::Medium());
  });
  inputWorld.RegisterScene(
      kPlainSceneName, [](engine::World& inputScene) { BuildWithProfile(inputScene, nullptr); });
}

void BuildMoved(engine::World& inputWorld) {
  Build(inputWorld);
  // A second build block, opened after the one in Build() has ended; the two are not nested.
  inputWorld.BeginBuild();
  auto* mover = inputWorld.CreateObject("Mover")->AddComponent<MoveAndRefresh>();
  // Build() forms this name from a cube's colour name plus " Cube", so renaming that entry in
  // kCubes would leave the mover without a cube.
  mover->_Cube = inputWorld.Find("Green Cube");
  if (auto* edge = inputWorld.Find("Outline Camera"))
    mover->_EdgeCamera = edge->GetComponent<Camera>();
  inputWorld.EndBuild();
}

void Build(engine::World& inputWorld) {
  inputWorld.BeginBuild();

  auto* cameraObject = inputWorld.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = kCameraSize;
  camera->backgroundColor = kClearColor;
  cameraObject->AddComponent<PostProcessing>()->profile = PostProcessProfile::High();
  cameraObject->AddComponent<MainCameraSetting>()->qualityProfiles = {PostProcessProfile::High(),
                                                                      PostProcessProfile::Medium()};

  // All cubes share this one mesh; each gets its own material and transform.
  auto cube = Mesh::Cube(1.0f);
  for (const DemoCube& c : kCubes) {
    auto* object = inputWorld.CreateObject(std::string(c.name) + " Cube");
    object->GetTransform().SetPosition(c.position);
    object->GetTransform().SetLocalEulerAngles(c.eulerDegrees);
    object->GetTransform().SetLocalScale(glm::vec3(kCubeSize));
    object->SetTag(c.name);
    object->AddComponent<MeshRenderer>(cube, MakeColorMaterial(c.name, c.color));
  }

  const std::array<glm::vec4, 8> ringColors = {
      glm::vec4(0.1f, 0.1f, 0.1f, 1),  glm::vec4(0.9f, 0.1f, 0.1f, 1),
      glm::vec4(1.0f, 0.55f, 0.1f, 1), glm::vec4(1.0f, 0.9f, 0.1f, 1),
      glm::vec4(0.2f, 0.8f, 0.2f, 1),  glm::vec4(0.1f, 0.85f, 0.9f, 1),
      glm::vec4(0.15f, 0.3f, 0.9f, 1), glm::vec4(0.6f, 0.2f, 0.8f, 1)};
  auto* ring = inputWorld.CreateObject("Color Circle");
  ring->GetTransform().SetPosition(kRingPosition);
  ring->AddComponent<MeshRenderer>(Mesh::ColorRing(0.6f, 1.2f, ringColors),
                                   std::make_shared<Material>("Ring", shaders::kUnlit));

  auto ripple = std::make_shared<Material>("Cyan", shaders::kUnlit);
  // RippleLoop fades the disc through its colour's alpha, which needs a transparent material to
  // show.
  ripple->SetTransparent(true);
  auto* disc = inputWorld.CreateObject("Ripple");
  disc->GetTransform().SetPosition(kRipplePosition);
  disc->AddComponent<MeshRenderer>(Mesh::Disc(0.5f, 64), ripple);
  disc->AddComponent<RippleLoop>();

  // The upright test picture, rows from the top as every uploaded picture.
  engine::render::TextureId picture;
  // A world without a screen drawer still gets the sprite and the UI image below, with the texture
  // id left at its default.
  if (auto* drawer = inputWorld.TryGet<engine::render::ScreenDrawer>()) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Rows 0 to 3 take the top colour and rows 4 to 7 the bottom one, so a picture drawn
        // upside down is seen at once.
        const glm::vec4& c = y < 4 ? kPictureTop : kPictureBottom;
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128 and 1.0 becomes 255. Channels
        // must lie between 0 and 1 to fit.
        for (int k = 0; k < 4; ++k) rgba.push_back(static_cast<uint8_t>(c[k] * 255.0f + 0.5f));
      }
    picture = drawer->CreateTexture(8, 8, rgba.data());
  }
  auto* spriteObject = inputWorld.CreateObject("Picture Sprite");
  spriteObject->GetTransform().SetPosition(kSpritePosition);
  auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
  sprite->sprite.texture = picture;
  sprite->sprite.size = glm::vec2(kSpriteSize);

  // The outline camera sees what the main camera sees and renders only when asked.
  auto* outlineObject = inputWorld.CreateObject("Outline Camera");
  outlineObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* outline = outlineObject->AddComponent<Camera>();
  outline->depth = -1.0f;
  // Alpha is zero too, so the picture starts fully transparent where nothing is drawn.
  outline->backgroundColor = glm::vec4(0.0f);
  auto* oneShot = outlineObject->AddComponent<RenderDepthEdgeOneShot>();
  oneShot->thisCamera = outline;
  oneShot->m_renderEdgeMat = MakeDepthEdgeMaterial();

  // This size stands in when the world has no device to ask.
  glm::vec2 screen{1280.0f, 720.0f};
  if (auto* device = inputWorld.TryGet<engine::device::Device>())
    screen = glm::vec2(device->ScreenWidth(), device->ScreenHeight());
  auto* canvasObject = inputWorld.CreateObject("Canvas");
  canvasObject->AddComponent<engine::ui::Canvas>();
  auto* imageObject = inputWorld.CreateObject("Outline Image", canvasObject);
  imageObject->AddComponent<engine::ui::RectTransform>()->SetSize(screen);
  auto* image = imageObject->AddComponent<engine::ui::Image>();
  // The image covers the whole screen and would otherwise catch the pointer in front of other
  // controls.
  image->raycastTarget = false;
  // Set only here because the outline camera is made before the canvas and its image.
  oneShot->_EdgeImage = image;
  imageObject->SetActive(false);  // shown once there is a first outline picture

  auto* pictureObject = inputWorld.CreateObject("Picture Image", canvasObject);
  // Turns a pixel position into an offset from the screen's centre: on 1280 x 720, (640, 360)
  // becomes (0, 0) and (100, 100) becomes (-540, -260).
  pictureObject->GetTransform().SetLocalPosition(
      glm::vec3(kImageCenterPixels - screen * 0.5f, 0.0f));
  pictureObject->AddComponent<engine::ui::RectTransform>()->SetSize(kImageSizePixels,
                                                                    kImageSizePixels);
  auto* pictureImage = pictureObject->AddComponent<engine::ui::Image>();
  // The same texture as the world sprite, so both drawing paths can be compared on one picture.
  pictureImage->sprite = engine::ui::Sprite::Texture(picture);
  pictureImage->raycastTarget = false;

  auto* director = inputWorld.CreateObject("Demo Director");
  director->AddComponent<EdgeTest>()->_EdgeCamera = outline;
  auto* first = director->AddComponent<FirstOutline>();
  first->_EdgeCamera = outline;
  // Handed over as the object and not the Image component, since the whole object was made
  // inactive above.
  first->_EdgeImageObject = imageObject;

  inputWorld.EndBuild();
}

}  // namespace game::render_demo
