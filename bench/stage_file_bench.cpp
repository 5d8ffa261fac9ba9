// Reading the whole stage file: the game reads it before the first frame of every stage
// scene, so it must stay well under a frame (goal: under 5 ms for 79 stages).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "game/stagedata/stage_file.h"

namespace {

constexpr int STAGE_COUNT = 79;

// A file of STAGE_COUNT stages with inputElements elements each, written by the game's own
// writer so it has the exporter's exact layout; a comment line in front of every block, as a
// stage designer might keep.
std::string MakeStageFile(int inputElements) {
  game::stagefile::StageFile file;
  file.stageMax = STAGE_COUNT;
  file.stageData.resize(STAGE_COUNT);
  for (int n = 0; n < STAGE_COUNT; ++n) {
    game::stagefile::StageData& stage = file.stageData[static_cast<size_t>(n)];
    stage.enterTimeInterval = 1.25f + 0.125f * static_cast<float>(n % 4);
    stage.enterPeopleMax = 10;
    for (int k = 0; k < 10; ++k) stage.enterPeopleColor.push_back((n + k) % 10);
    stage.stageStarPeople = {4, 7, 10};
    stage.entrancePosition = {-7.25f, 2.5f, 0.0f};
    stage.goalPosition = {7.0f, -3.125f, 0.0f};
    stage.InitBGColor = n % 8;
    stage.StageDataCount = inputElements;
    for (int e = 0; e < inputElements; ++e) {
      const float f = static_cast<float>(e);
      stage.stageObject.push_back({e % 7 == 0 ? "Piller" : "Cube",
                                   e % 2 == 0 ? "Red" : "Yellow",
                                   true,
                                   {-8.0f + 0.375f * f, -4.5f + 0.1f * f, 0.0f},
                                   {0.0f, 0.0f, e % 3 == 0 ? 90.0f : 0.0f},
                                   {1.5f, 0.25f + 0.01f * f, 1.0f}});
    }
  }
  const game::stagefile::StageWriteResult written = game::stagefile::WriteStageFile(file);
  if (!written.Ok()) std::abort();
  std::string text;
  size_t start = 0;
  while (start < written.text.size()) {
    const size_t end = written.text.find('\n', start) + 1;
    const std::string_view line(written.text.data() + start, end - start);
    if (line.starts_with("StageNumber,")) text += "// stage block\n";
    text += line;
    start = end;
  }
  return text;
}

void BM_ReadStageFile(benchmark::State& inputState) {
  const std::string text = MakeStageFile(static_cast<int>(inputState.range(0)));
  for (auto _ : inputState) {
    game::stagefile::StageReadResult result = game::stagefile::ReadStageFile(text);
    if (!result.Ok()) {
      inputState.SkipWithError(result.error->ToString().c_str());
      break;
    }
    benchmark::DoNotOptimize(result);
  }
  inputState.SetBytesProcessed(static_cast<int64_t>(inputState.iterations()) *
                               static_cast<int64_t>(text.size()));
  inputState.counters["stages"] = STAGE_COUNT;
}
// Elements per stage: a typical stage, and a dense one.
BENCHMARK(BM_ReadStageFile)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
