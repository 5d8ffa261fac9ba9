// Synthesis of the built-in clips, which a game with a sound device does once at
// start-up (headless runs never render them) and which must stay under 100 ms. With --wav-dir=DIR
// it writes every clip to DIR as a WAV file instead, to listen to or measure (scripts/audio-wav
// does that into a temporary folder).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"
#include "game/services/audio_clips.h"

namespace {

void BM_SynthesizeAllClips(benchmark::State& state) {
  // What start-up on a sound device pays: write the scores, render every clip.
  for (auto _ : state) {
    game::AudioClipSet set = game::SynthesizeAudioClips();
    engine::audio::RenderAll(set.All());
    benchmark::DoNotOptimize(set.music[1]->Samples().data());
  }
  state.SetLabel("goal: under 100 ms");
}
BENCHMARK(BM_SynthesizeAllClips)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

int WriteWavs(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  const game::AudioClipSet set = game::SynthesizeAudioClips();
  engine::audio::RenderAll(set.All());
  int failures = 0;
  for (const auto& clip : set.All()) {
    const std::string path = (std::filesystem::path(dir) / (clip->name + ".wav")).string();
    if (engine::audio::WriteWavFile(*clip, path)) {
      std::printf("%s  %.2f s\n", path.c_str(), clip->Length());
    } else {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--wav-dir=", 10) == 0) return WriteWavs(argv[i] + 10);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
