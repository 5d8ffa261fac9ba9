// Plays every replay under data/replays headless, at normal and at triple speed, and
// prints for each its outcome, its frame count and a hash of every walker's state over
// every frame of the play:
//   replay_digest [DIR]
// Two builds that print the same lines played every replay the same way, bit for bit.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/text/text.h"
#include "game/stagedata/replay.h"
#include "tests/support/game_fixture.h"
#include "tests/support/walker_digest.h"

namespace {

constexpr int kFrameLimit = 60 * 600;

// "stage07.replay" plays "Stage7".
int StageOf(const std::filesystem::path& inputFile) {
  const std::string stem = inputFile.stem().string();
  if (stem.rfind("stage", 0) != 0) return -1;
  try {
    return std::stoi(stem.substr(5));
  } catch (...) {
    return -1;
  }
}

void Play(const std::filesystem::path& inputFile, int inputStage, const game::Replay& inputReplay,
          float inputSpeed) {
  testing_support::GameFixture fixture;
  fixture.Load("Stage" + std::to_string(inputStage));
  game::AddReplayPlayer(fixture.World(), inputReplay, inputSpeed);
  testing_support::WalkerDigest digest;
  int frames = 0;
  while (frames < kFrameLimit) {
    fixture.Step();
    ++frames;
    digest.Add(fixture.World());
    if (game::StageFinished(fixture.World())) break;
  }
  const game::StageOutcome outcome = game::CurrentOutcome(fixture.World(), frames);
  std::printf("%s speed=%g stars=%d state=%s frames=%d walker-frames=%d hash=%016" PRIx64 "\n",
              inputFile.filename().string().c_str(), double(inputSpeed), outcome.stars,
              game::GameStateName(outcome.state), frames, digest.Walkers(), digest.Value());
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path directory = argc > 1 ? argv[1] : "data/replays";
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    if (entry.path().extension() == ".replay") files.push_back(entry.path());
  if (error || files.empty()) {
    std::fprintf(stderr, "replay_digest: no replays in %s\n", directory.string().c_str());
    return 2;
  }
  std::sort(files.begin(), files.end());
  int failures = 0;
  for (const std::filesystem::path& file : files) {
    const int stage = StageOf(file);
    const engine::text::TextResult text = engine::text::ReadTextFile(file);
    const game::ReplayReadResult read =
        text ? game::ReadReplay(text.text) : game::ReplayReadResult{};
    if (stage < 0 || !text || !read.Ok()) {
      std::fprintf(stderr, "replay_digest: %s: cannot be played\n", file.string().c_str());
      ++failures;
      continue;
    }
    Play(file, stage, read.replay, 1.0f);
    Play(file, stage, read.replay, 3.0f);
  }
  return failures == 0 ? 0 : 1;
}
