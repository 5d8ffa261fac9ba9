#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A replay: the player's colour choices in a stage, timed in game frames (sixtieths of a
// second of game time since the stage scene started, so a replay means the same at any
// play speed). The text form has one choice per line, "<frame> <colour>", the colour a
// sector of the ring (0..7); "#" starts a comment, to the end of the line; blank lines are
// skipped. Choices come in time order, at least kReplayGestureFrames apart, since each one
// is a whole gesture: press, drag into the sector, release.
inline constexpr int kReplayGestureFrames = 3;
// The longest a replayed stage is played (ten minutes of game time), and so the last frame
// a choice may name.
inline constexpr int kReplayFrameLimit = 60 * 600;

struct ReplayAction {
  int frame = 0;
  int color = 0;
  bool operator==(const ReplayAction&) const = default;
};

struct Replay {
  std::vector<ReplayAction> actions;
  bool operator==(const Replay&) const = default;
};

struct ReplayError {
  int line = 0;  // 1-based
  std::string reason;
  std::string ToString() const;  // "line 3: reason"
};

struct ReplayReadResult {
  Replay replay;
  std::optional<ReplayError> error;
  bool Ok() const { return !error.has_value(); }
};

// Reads the text form; the first line that breaks a rule rejects the whole replay.
ReplayReadResult ReadReplay(std::string_view inputText);
// One line per choice; `inputComment` (may hold several lines) goes first as comments.
std::string WriteReplay(const Replay& inputReplay, std::string_view inputComment = {});

}  // namespace game
