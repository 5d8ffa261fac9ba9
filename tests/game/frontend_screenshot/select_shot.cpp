// Opens a window on the stage-select list and writes one of its frames as a PNG. Run under
// a virtual display:
//   select_shot OUT.png [POSITION [MAX_STAGE [PICTURES [LANGUAGE [WIDTH HEIGHT]]]]]
// POSITION is where the list opens (0 its start, 1 its end, as the entry button leaves it
// for a current stage of POSITION x 80, which the store then holds);
// MAX_STAGE the furthest stage reached (80, every stage open, unless given; stages 1 to 4
// then have 3, 2, 1 and 0 stars); PICTURES 0 shows the stage pictures, 1 the numbers;
// LANGUAGE 0 Japanese, 1 English (the default).
#include <algorithm>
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
#include "tests/support/window_shot.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: select_shot OUT.png [POSITION [MAX_STAGE [PICTURES [LANGUAGE [W H]]]]]\n");
    return 2;
  }
  const float position = argc > 2 ? std::strtof(argv[2], nullptr) : 0.0f;
  engine::store::MemoryStore store;
  store.SetInt(game::prefs::kNowPlayingStage, std::clamp(int(position * 80.0f), 0, 79));
  if (argc > 3 && std::atoi(argv[3]) < 80) {
    store.SetInt(game::prefs::kMaxPlayingStage, std::atoi(argv[3]));
    for (int stage = 1; stage <= 4; ++stage)
      store.SetInt(game::prefs::StageGetStarKey(stage), 4 - stage);
  }
  store.SetInt(game::prefs::kStageImageEnable, argc > 4 ? std::atoi(argv[4]) : 0);
  store.SetInt(game::prefs::kLocalizeLanguage, argc > 5 ? std::atoi(argv[5]) : 1);
  store.Flush();

  testing_support::WindowShot shot;
  shot.name = "select_shot";
  shot.path = argv[1];
  if (argc > 7) {
    shot.width = std::atoi(argv[6]);
    shot.height = std::atoi(argv[7]);
  }
  // Every picture is in by then (a few a frame).
  shot.frames = 60;
  shot.compose = [&](engine::World& world, std::shared_ptr<engine::render::RenderBackend> backend) {
    world.AddSubsystem<engine::input::Input>(std::make_unique<engine::input::ScriptedInput>());
    world.Provide<engine::store::PreferenceStore>(&store);
    engine::render::RenderSystem::Install(world, std::move(backend));
    world.AddSubsystem<engine::ui::UiSystem>();
    world.AddSubsystem<engine::Physics2D>(world);
    world.AddSubsystem<engine::tween::TweenSystem>();
    world.AddSubsystem<engine::audio::AudioSystem>(world);
    game::RegisterScenes(world);
    world.LoadScene("SelectScene");
  };
  shot.beforeFrame = [&](engine::World&, int inputFrame) {
    // The store's set-up, when the scene was built, put the list at its start.
    if (inputFrame == 0) game::StageManager::selectHorizontalNormalizedPosition = position;
  };
  return testing_support::RunWindowShot(shot);
}
