/*
 * Turns the text form of a replay into a list of choices and back. ReadReplay walks the text line
 * by line, cuts comments and blanks, parses the two numbers and checks each choice against the one
 * before. The first bad line empties the result and leaves an error with its line number.
 * WriteReplay puts out lines in the same form, comments first.
 */
#include "game/stagedata/replay_file.h"

#include <charconv>

#include "game/colorlayers/color_model.h"

namespace game {

namespace {

std::string_view Trim(std::string_view inputText) {
  size_t begin = inputText.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  size_t end = inputText.find_last_not_of(" \t");
  return inputText.substr(begin, end - begin + 1);
}

// The number has to fill the whole text: "12x", "+12", an empty field and a value too big for int
// all give nullopt.
std::optional<int> ParseInt(std::string_view inputText) {
  int value = 0;
  const char* first = inputText.data();
  const char* last = first + inputText.size();
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || inputText.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string ReplayError::ToString() const {
  return "line " + std::to_string(line) + ": " + reason;
}

ReplayReadResult ReadReplay(std::string_view inputText) {
  ReplayReadResult result;
  int lineNumber = 0;
  // Chosen so that a first choice in frame 0 passes the spacing check: -3 + 3 = 0, and 0 is not
  // less than 0.
  int lastFrame = -kReplayGestureFrames;
  size_t at = 0;
  auto fail = [&](std::string inputReason) {
    result.replay = {};
    result.error = ReplayError{lineNumber, std::move(inputReason)};
    return result;
  };
  while (at < inputText.size()) {
    size_t end = inputText.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = inputText.size();
    std::string_view line = inputText.substr(at, end - at);
    // CR LF is stepped over as one line end, while two LFs in a row count as two, so lineNumber
    // also counts blank lines.
    at = end;
    if (at < inputText.size() && inputText[at] == '\r') ++at;
    if (at < inputText.size() && inputText[at] == '\n') ++at;
    ++lineNumber;

    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;
    const size_t gap = line.find_first_of(" \t");
    if (gap == std::string_view::npos) return fail("expected \"<frame> <colour>\"");
    const std::optional<int> frame = ParseInt(line.substr(0, gap));
    // Everything after the gap must be one number, so "10 3 4" fails here on "3 4".
    const std::optional<int> color = ParseInt(Trim(line.substr(gap)));
    if (!frame || *frame < 0 || *frame > kReplayFrameLimit)
      return fail("the frame is not a whole number from 0 to " + std::to_string(kReplayFrameLimit));
    if (!color || *color < 0 || *color >= RING_COLOR_COUNT)
      return fail("the colour is not a ring colour 0.." + std::to_string(RING_COLOR_COUNT - 1));
    // Both frames are within the limit, so the sum cannot overflow.
    if (*frame < lastFrame + kReplayGestureFrames)
      return fail("frame " + std::to_string(*frame) + " comes less than " +
                  std::to_string(kReplayGestureFrames) + " frames after the choice before");
    lastFrame = *frame;
    result.replay.actions.push_back({*frame, *color});
  }
  return result;
}

std::string WriteReplay(const Replay& inputReplay, std::string_view inputComment) {
  std::string text;
  size_t at = 0;
  while (at < inputComment.size()) {
    size_t end = inputComment.find('\n', at);
    if (end == std::string_view::npos) end = inputComment.size();
    text += "# ";
    text += inputComment.substr(at, end - at);
    text += "\n";
    // Without a further line break, end is the size, so this goes one past it and ends the loop.
    at = end + 1;
  }
  for (const ReplayAction& action : inputReplay.actions)
    text += std::to_string(action.frame) + " " + std::to_string(action.color) + "\n";
  return text;
}

}  // namespace game
