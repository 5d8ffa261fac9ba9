// Opens a window, plays the tutorial by its gesture script up to one of its moments and
// writes that frame as a PNG. Run under a virtual display:
//   tutorial_shot OUT.png first|star|drag|ring|end|tapN [LANGUAGE [WIDTH HEIGHT]]
// LANGUAGE is the stored language: 0 Japanese, 1 English (the default).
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
#include "engine/ui/ui_system.h"
#include "game/scenes/register_scenes.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "tests/game/tutorial/tutorial_gestures.h"
#include "tests/support/window_shot.h"

namespace {

// The script frame of a moment; -1 for a name that is none.
int MomentFrame(const tutorial_test::TutorialMoments& inputMoments, const std::string& inputName) {
  if (inputName == "first") return inputMoments.firstText;
  if (inputName == "star") return inputMoments.starPanel;
  if (inputName == "ring") return inputMoments.sweepHint;
  if (inputName == "drag") return inputMoments.dragHint;
  if (inputName == "end") return inputMoments.end;
  // "tapN": a moment after the script's tap N (from 0), for a look at any text.
  if (inputName.rfind("tap", 0) == 0 && inputName.size() > 3) {
    const size_t tap = size_t(std::atoi(inputName.c_str() + 3));
    if (tap < inputMoments.taps.size()) return inputMoments.taps[tap] + 12;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: tutorial_shot OUT.png first|star|drag|ring|end|tapN [LANGUAGE [W H]]\n");
    return 2;
  }
  const std::string moment = argv[2];
  const int language = argc > 3 ? std::atoi(argv[3]) : 1;
  testing_support::WindowShot shot;
  shot.name = "tutorial_shot";
  shot.path = argv[1];
  if (argc > 5) {
    shot.width = std::atoi(argv[4]);
    shot.height = std::atoi(argv[5]);
  }
  // The moments' frames do not depend on the screen; the script's positions do, so it is
  // laid out after the first frame, once the scene has worked out the view's size.
  constexpr int kScriptStart = 1;
  const int target =
      MomentFrame(tutorial_test::ScriptTutorial(*std::make_unique<engine::input::ScriptedInput>(),
                                                tutorial_test::ScreenMap{}, kScriptStart),
                  moment);
  if (target < 0) {
    std::fprintf(stderr, "tutorial_shot: no moment \"%s\"\n", moment.c_str());
    return 2;
  }
  shot.frames = target + 1;
  engine::store::MemoryStore store;
  store.SetInt(game::prefs::kLocalizeLanguage, language);
  store.Flush();
  engine::input::ScriptedInput* script = nullptr;
  shot.compose = [&](engine::World& world, std::shared_ptr<engine::render::RenderBackend> backend) {
    auto input = std::make_unique<engine::input::ScriptedInput>();
    script = input.get();
    world.AddSubsystem<engine::input::Input>(std::move(input));
    world.Provide<engine::store::PreferenceStore>(&store);
    engine::render::RenderSystem::Install(world, std::move(backend));
    world.AddSubsystem<engine::ui::UiSystem>();
    world.AddSubsystem<engine::Physics2D>(world);
    world.AddSubsystem<engine::tween::TweenSystem>();
    world.AddSubsystem<engine::audio::AudioSystem>(world);
    game::RegisterScenes(world);
    world.LoadScene("Stage0");
  };
  shot.beforeFrame = [&](engine::World& inputWorld, int inputFrame) {
    // Only the last frames are drawn: the picture is of the last one, and drawing every
    // frame of a minute of tutorial in a virtual display takes a long while.
    inputWorld.Get<engine::render::RenderSystem>().SetDrawsFrames(inputFrame + 3 >= shot.frames);
    if (inputFrame != kScriptStart) return;
    const tutorial_test::ScreenMap map{glm::vec2(float(shot.width), float(shot.height)),
                                       game::StageManager::angleOfView};
    tutorial_test::ScriptTutorial(*script, map, kScriptStart);
  };
  return testing_support::RunWindowShot(shot);
}
