#pragma once

namespace settings_shot {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;
// The settings button is tapped in this frame, the credits button (when asked) in the
// next, and the picture is of the last frame, well after the slide has ended.
inline constexpr int kOpenFrame = 60;
inline constexpr int kCreditsFrame = 100;
inline constexpr int kFrames = 130;
// A resize comes before the panel opens.
inline constexpr int kResizeFrame = 30;

}  // namespace settings_shot
