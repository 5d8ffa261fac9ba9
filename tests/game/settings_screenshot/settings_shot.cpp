// Opens a window, loads a scene of the game, taps its settings button and writes the
// frame with the settings panel open as a PNG. Run by the screenshot test under a virtual
// display, and by hand to look at the panel:
//   settings_shot OUT.png SCENE LANGUAGE [WIDTH HEIGHT] [credits | closed] [resize W H]
// LANGUAGE is 0 (Japanese) or 1 (English); "credits" opens the credits panel as well,
// "closed" leaves the panel shut; "resize W H" resizes the window to W x H part-way, as
// a player dragging its corner would, and the picture is of the scene after it.
#include "tests/game/settings_screenshot/settings_shot.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/render_system.h"
#include "engine/store/memory_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/register_scenes.h"
#include "game/services/preference_keys.h"
#include "tests/support/window_shot.h"

namespace {

engine::GameObject* FindAny(engine::World& inputWorld, const std::string& inputName) {
  for (auto* root : inputWorld.RootObjects()) {
    if (root->Name() == inputName) return root;
    if (auto* found = root->FindDescendant(inputName)) return found;
  }
  return nullptr;
}

void TapOn(engine::World& inputWorld, engine::input::ScriptedInput& inputScript,
           const std::string& inputName) {
  engine::GameObject* object = FindAny(inputWorld, inputName);
  if (!object) {
    std::fprintf(stderr, "settings_shot: no \"%s\" in the scene\n", inputName.c_str());
    return;
  }
  inputScript.Tap(inputScript.Frame(), engine::ui::ScreenRectOf(*object).Center());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: settings_shot OUT.png SCENE LANGUAGE [WIDTH HEIGHT] [credits]\n");
    return 2;
  }
  const std::string scene = argv[2];
  const int language = std::atoi(argv[3]);
  int width = settings_shot::kWidth;
  int height = settings_shot::kHeight;
  int next = 4;
  if (argc >= 6) {
    width = std::atoi(argv[4]);
    height = std::atoi(argv[5]);
    next = 6;
  }
  bool credits = false, closed = false;
  int resizeWidth = 0, resizeHeight = 0;
  for (int i = next; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "credits") credits = true;
    if (word == "closed") closed = true;
    if (word == "resize" && i + 2 < argc) {
      resizeWidth = std::atoi(argv[i + 1]);
      resizeHeight = std::atoi(argv[i + 2]);
      i += 2;
    }
  }

  engine::store::MemoryStore store({{game::prefs::kLocalizeLanguage, language}});
  engine::input::ScriptedInput* script = nullptr;
  testing_support::WindowShot shot;
  shot.name = "settings_shot";
  shot.path = argv[1];
  shot.width = width;
  shot.height = height;
  shot.frames = settings_shot::kFrames;
  if (resizeWidth > 0 && resizeHeight > 0) {
    shot.resizeFrame = settings_shot::kResizeFrame;
    shot.resizeWidth = resizeWidth;
    shot.resizeHeight = resizeHeight;
  }
  shot.compose = [&](engine::World& world, std::shared_ptr<engine::render::RenderBackend> backend) {
    world.Provide<engine::store::PreferenceStore>(&store);
    auto source = std::make_unique<engine::input::ScriptedInput>();
    script = source.get();
    world.AddSubsystem<engine::input::Input>(std::move(source));
    engine::render::RenderSystem::Install(world, std::move(backend));
    world.AddSubsystem<engine::ui::UiSystem>();
    world.AddSubsystem<engine::Physics2D>(world);
    world.AddSubsystem<engine::tween::TweenSystem>();
    world.AddSubsystem<engine::audio::AudioSystem>(world);
    game::RegisterScenes(world);
    world.LoadScene(scene);
  };
  shot.beforeFrame = [&](engine::World& world, int frame) {
    if (frame == settings_shot::kOpenFrame && !closed) {
      if (FindAny(world, "Button Menu"))
        TapOn(world, *script, "Button Menu");
      else
        TapOn(world, *script, "Button Setting");
    }
    if (credits && frame == settings_shot::kCreditsFrame) TapOn(world, *script, "Button Credit");
  };
  return testing_support::RunWindowShot(shot);
}
