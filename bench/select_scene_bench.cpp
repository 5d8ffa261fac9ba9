// The stage-select scene: opening it with a cold picture cache (every stage picture drawn
// from its record and written to the cache) and a warm one (read back), until every open
// stage has its picture; and one whole frame of the list while it scrolls, with its
// canvas drawn (into a drawer that throws the quads away: the game's side of the frame,
// without the GPU). Target: under 2 ms of game CPU a frame while scrolling, warm.
// The shipped stage file is used; CHROMA_BENCH_STAGE_FILE=FILE takes another (a longer one,
// to see how the opening grows with the stages).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/screen_draw.h"
#include "engine/ui/scroll_rect.h"
#include "game/frontend/select_list_navigator.h"
#include "game/frontend/stage_picture.h"
#include "game/frontend/stage_picture_cache.h"
#include "game/frontend/stage_pictures.h"
#include "game/scenes/select_scene.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class DiscardingDrawer final : public engine::render::ScreenDrawer {
 public:
  engine::render::TextureId CreateTexture(int, int, const uint8_t*) override {
    return engine::render::TextureId{++next_};
  }
  void UpdateTexture(engine::render::TextureId, int, int, const uint8_t*) override {}
  void DestroyTexture(engine::render::TextureId) override {}
  void DrawScreenQuads(const engine::render::ScreenQuad* quads, size_t count) override {
    benchmark::DoNotOptimize(quads);
    quadCount = count;
  }
  size_t quadCount = 0;

 private:
  uint32_t next_ = 0;
};

fs::path CacheFolder() {
  return fs::temp_directory_path() / "chromawalk-select-bench";
}

// The whole game, headless, with its canvas drawn, opening the stage list.
struct SelectScene {
  testing_support::GameFixture game;
  DiscardingDrawer drawer;

  SelectScene() {
    game.World().Provide<engine::render::ScreenDrawer>(&drawer);
    game::SetStagePictureCacheFolder(CacheFolder());
    if (const char* file = std::getenv("CHROMA_BENCH_STAGE_FILE"); file && *file)
      game::SetStageFilePath(file);
  }
  game::StagePictures& Pictures() {
    return *game.World().Find("Stage Pictures")->GetComponent<game::StagePictures>();
  }
  engine::ui::ScrollRect& List() {
    return *game.World()
                .Find("Select List Navigator")
                ->GetComponent<game::SelectListNavigator>()
                ->_ScrollRect.Get();
  }
  // Opens the list and plays frames until every picture is in; the frames it took. The
  // first frame (the scene built, in milliseconds of wall time) and the longest of the
  // frames after it, which bring the pictures in.
  struct Opening {
    int frames = 0;
    double firstFrameMs = 0.0;
    double longestLaterFrameMs = 0.0;
  };
  Opening OpenUntilPictured() {
    Opening opening;
    auto start = std::chrono::steady_clock::now();
    game.Load("SelectScene");
    do {
      game.Step();
      const auto now = std::chrono::steady_clock::now();
      const double ms = std::chrono::duration<double, std::milli>(now - start).count();
      if (opening.frames == 0)
        opening.firstFrameMs = ms;
      else
        opening.longestLaterFrameMs = std::max(opening.longestLaterFrameMs, ms);
      start = now;
      ++opening.frames;
    } while (!Pictures().IsDone() && opening.frames < 1000);
    return opening;
  }
};

void OpenSelect(benchmark::State& state, bool inputWarm) {
  if (inputWarm) {
    // Filled afresh, so the pictures are packed as this build packs them.
    fs::remove_all(CacheFolder());
    SelectScene fill;
    fill.OpenUntilPictured();
    fill.Pictures().FinishWriting();
  }
  SelectScene::Opening opening;
  int drawn = 0, read = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!inputWarm) fs::remove_all(CacheFolder());
    auto scene = std::make_unique<SelectScene>();
    state.ResumeTiming();
    opening = scene->OpenUntilPictured();
    drawn = scene->Pictures().picturesDrawn;
    read = scene->Pictures().picturesRead;
    state.PauseTiming();
    scene->Pictures().FinishWriting();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = opening.frames;
  state.counters["drawn"] = drawn;
  state.counters["read"] = read;
  state.counters["first_frame_ms"] = opening.firstFrameMs;
  state.counters["later_frame_max_ms"] = opening.longestLaterFrameMs;
}

void BM_OpenSelectColdCache(benchmark::State& state) {
  OpenSelect(state, false);
}
BENCHMARK(BM_OpenSelectColdCache)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenSelectWarmCache(benchmark::State& state) {
  OpenSelect(state, true);
}
BENCHMARK(BM_OpenSelectWarmCache)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SelectFrameWhileScrolling(benchmark::State& state) {
  SelectScene scene;
  scene.OpenUntilPictured();
  scene.game.Step(10);  // labels rendered once, and cached
  engine::ui::ScrollRect& list = scene.List();
  float t = 0.0f;
  double longest = 0.0;
  for (auto _ : state) {
    // Back and forth along the whole list, a little each frame, as a slow drag would.
    t += 0.004f;
    list.SetHorizontalNormalizedPosition(0.5f + 0.5f * std::sin(t));
    const auto start = std::chrono::steady_clock::now();
    scene.game.Step();
    const auto end = std::chrono::steady_clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::micro>(end - start).count());
  }
  state.counters["quads"] = double(scene.drawer.quadCount);
  // Cards coming into view have their numbers drawn: the frames that do so are the longest.
  state.counters["longest_frame_us"] = longest;
  state.SetLabel("target: under 2 ms");
}
BENCHMARK(BM_SelectFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

void BM_SelectFrameStill(benchmark::State& state) {
  SelectScene scene;
  scene.OpenUntilPictured();
  scene.game.Step(10);
  for (auto _ : state) scene.game.Step();
  state.counters["quads"] = double(scene.drawer.quadCount);
}
BENCHMARK(BM_SelectFrameStill)->Unit(benchmark::kMicrosecond);

// One stage's picture from its record, and its cache file written and read.
void BM_DrawStagePicture(benchmark::State& state) {
  SelectScene scene;
  scene.game.Load("SelectScene");
  scene.game.Step();
  const game::stagefile::StageData record = *scene.Pictures().RecordOf(int(state.range(0)));
  for (auto _ : state) {
    engine::render::RgbaImage picture = game::DrawStagePicture(record);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_DrawStagePicture)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_StagePictureCacheFile(benchmark::State& state) {
  const game::StagePictureCache cache(CacheFolder() / "file-bench");
  const engine::render::RgbaImage picture = game::DrawStagePicture(game::stagefile::StageData{});
  std::string error;
  for (auto _ : state) {
    cache.Store("bench", picture, error);
    engine::render::RgbaImage read;
    cache.Load("bench", picture.width, picture.height, read);
    benchmark::DoNotOptimize(read.pixels.data());
  }
}
BENCHMARK(BM_StagePictureCacheFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
