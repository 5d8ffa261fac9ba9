#include "engine/input/input.h"

#include <utility>

namespace engine::input {

Input::Input(std::unique_ptr<InputSource> source) : source_(std::move(source)) {}

void Input::SetSource(std::unique_ptr<InputSource> source) {
  source_ = std::move(source);
}

void Input::FrameBegin(World&) {
  if (source_) {
    state_ = source_->Poll(state_);
    keys_ = source_->PollKeys();
  } else {
    // Without a source nothing new happens: edges last one frame only.
    state_.down = false;
    state_.up = false;
    state_.wheel = glm::vec2(0.0f);
    keys_.down.reset();
    keys_.up.reset();
  }
}

}  // namespace engine::input
