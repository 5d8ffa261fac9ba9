/*
 * Shared setup for UI tests: a headless game running the UI system, helpers that build canvases
 * and elements, and a drawer that records calls instead of drawing. A test creates its objects
 * inside Build, books input at NextFrame with positions from Screen, then steps the game to play
 * it. RecordingDrawer is independent of the fixture and keeps its own copies of the pixels and
 * quads it is given.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/screen_draw.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/headless_game.h"

namespace ui_test {

// A headless game with the canvas system, on a 1280 x 720 screen so that canvas units
// are pixels: canvas (x, y) is screen (640 + x, 360 + y).
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    game.Device().SetScreenSize(1280, 720);
    ui = &game.World().AddSubsystem<engine::ui::UiSystem>();
  }

  engine::World& World() { return game.World(); }

  // Builds inside one build, as a scene builder does, so components wake together.
  template <class Fn>
  void Build(Fn&& fn) {
    World().BeginBuild();
    fn();
    World().EndBuild();
  }

  engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::GameObject* o = World().CreateObject(name);
    o->AddComponent<engine::ui::RectTransform>();
    o->AddComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
    o->AddComponent<engine::ui::CanvasScaler>();
    return o;
  }

  // The position is relative to the parent, so a child at (0, 0) sits on its parent's origin
  // wherever that is. Pass false for a plain container without an image.
  engine::GameObject* MakeElement(const std::string& name, engine::GameObject* parent,
                                  glm::vec2 position, glm::vec2 size, bool withImage = true) {
    engine::GameObject* o = World().CreateObject(name, parent);
    o->AddComponent<engine::ui::RectTransform>()->size = size;
    o->GetTransform().SetLocalPosition(glm::vec3(position, 0.0f));
    if (withImage) o->AddComponent<engine::ui::Image>();
    return o;
  }

  // For example, canvas (-150, 0) becomes screen (490, 360).
  static glm::vec2 Screen(float x, float y) { return {640.0f + x, 360.0f + y}; }
  int NextFrame() { return game.Script().Frame(); }

  testing_support::HeadlessGame game;
  engine::ui::UiSystem* ui = nullptr;
};

// A ScreenDrawer that keeps what it was asked to do.
class RecordingDrawer final : public engine::render::ScreenDrawer {
 public:
  struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool alive = true;
  };

  // The id is the texture's place in the list counted from one, so the first texture gets 1 and
  // lookups subtract one. Casting width first keeps the byte count, four per pixel, out of int
  // arithmetic.
  engine::render::TextureId CreateTexture(int width, int height, const uint8_t* rgba) override {
    ++creates;
    textures.push_back(
        {width, height, std::vector<uint8_t>(rgba, rgba + size_t(width) * height * 4)});
    return engine::render::TextureId{uint32_t(textures.size())};
  }
  void UpdateTexture(engine::render::TextureId texture, int width, int height,
                     const uint8_t* rgba) override {
    ++updates;
    // An id that was never handed out, 0 included, makes at() throw instead of touching another
    // entry.
    Texture& t = textures.at(texture.id - 1);
    // Replaces the whole record, so the size may change and alive goes back to true.
    t = {width, height, std::vector<uint8_t>(rgba, rgba + size_t(width) * height * 4)};
  }
  void DestroyTexture(engine::render::TextureId texture) override {
    // The entry stays in the list, since erasing it would shift the places that later ids stand
    // for.
    textures.at(texture.id - 1).alive = false;
  }
  void DrawScreenQuads(const engine::render::ScreenQuad* q, size_t count) override {
    // Each call replaces the quads of the one before, and a count of zero leaves the list empty.
    quads.assign(q, q + count);
  }

  // The reference lasts until the next CreateTexture, which may move the list's storage.
  const Texture& Of(engine::render::TextureId id) const { return textures.at(id.id - 1); }

  std::vector<Texture> textures;
  std::vector<engine::render::ScreenQuad> quads;  // of the last frame
  int creates = 0;
  int updates = 0;
};

}  // namespace ui_test
