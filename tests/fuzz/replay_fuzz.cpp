// Fuzz target of the replay reader: any text is read without a crash or undefined behaviour,
// and a replay the reader takes is written back and read again to the same choices.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/stagedata/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inputData, size_t inputSize) {
  const std::string_view text(reinterpret_cast<const char*>(inputData), inputSize);
  const game::ReplayReadResult read = game::ReadReplay(text);
  if (!read.Ok()) {
    if (!read.replay.actions.empty() || read.error->line < 1) __builtin_trap();
    return 0;
  }
  for (const game::ReplayAction& action : read.replay.actions)
    if (action.frame < 0 || action.frame > game::kReplayFrameLimit) __builtin_trap();
  const game::ReplayReadResult again =
      game::ReadReplay(game::WriteReplay(read.replay, "read back\nfrom a fuzzed replay"));
  if (!again.Ok() || again.replay != read.replay) __builtin_trap();
  return 0;
}
